// The adventure spells dialog.
#include "game/shell/AdventureSpellsForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/GameForm.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"

namespace {

// Fills a dialog with the hero's spells and casts an adventure spell when its line is pressed.
// Both lists go through fillLines, which ties a line to a spell by the number in its child name;
// itemSpell goes back from that name to the spell. Combat spells are only shown, and their header
// opens a box listing the ones he holds. Counts are read from the hero's book when the text is
// made, so an open dialog does not follow later changes.
constexpr char kItemPrefix[] = "Item";

// "<name>: <count>" of the spell in the hero's book.
WideString countLine(const SpellBase& spell) {
    return spell.displayName() + u": " + wideDecimal(MainHero::instance().spells()->count(spell.id()));
}

// One line per position of the category; `castable` lines are enabled while the hero holds one.
void fillLines(Container& form, SpellCategory category, const char* pattern, bool castable) {
    const SpellSystem& spells = SpellSystem::instance();
    for (int i = 0; i < spells.categoryCount(category); ++i) {
        // Position 2 looks for "Item2" or "CItem2", depending on the pattern. A position without a
        // line on the form is skipped.
        CountedRef<Widget> line = form.findChild(formatString(pattern, i));
        if (!line)
            continue;
        SpellBase* spell = spells.spellAt(category, i);
        line->setText(spell ? countLine(*spell) : WideString());
        // The null test stands before the count, as an empty position has no id to ask for; its
        // line gets empty text and stays disabled.
        line->enable(castable && spell && MainHero::instance().spells()->count(spell->id()) > 0);
    }
}

void setCaption(Container& form, const char* child, const char* key) {
    if (CountedRef<Widget> widget = form.findChild(child))
        widget->setTextKey(key);
}

// The adventure spell of an "Item<digit>" name; null for any other name or an empty position.
SpellBase* itemSpell(const NarrowString& name) {
    // sizeof counts the closing zero, so the prefix is 5 - 1 = 4 long.
    const size_t prefix = sizeof(kItemPrefix) - 1;
    if (name.size() <= prefix || name.compare(0, prefix, kItemPrefix) != 0)
        return nullptr;
    // The size test above ensures a character after the prefix. "Item3" gives '3' - '0' = 3.
    return SpellSystem::instance().spellAt(SpellCategory::Adventure, name[prefix] - '0');
}

} // namespace

void AdventureSpellsForm::onLoaded() {
    setCaption(*this, "Cancel", "Cancel");
    setCaption(*this, "Header", "Adventure Spells");
    fillLines(*this, SpellCategory::Adventure, "Item%d", true);
    setCaption(*this, "CHeader", "Combat Spells");
    fillLines(*this, SpellCategory::Combat, "CItem%d", false);
}

bool AdventureSpellsForm::handleMessage(GuiMessage& message) {
    if (closeOnCancel(*this, message))
        return true;
    if (message.name != "Button")
        return false;
    // removeFromParent may drop the last other reference to the form, so this one keeps it until
    // the handler returns.
    CountedRef<Widget> self(this);
    const NarrowString sender = message.senderName();
    if (sender == "CHeader") {
        showCombatSpellList(*this);
        return true;
    }
    // Looked up before the form is removed, while an unknown sender can still be left unhandled
    // with the dialog open.
    SpellBase* spell = itemSpell(sender);
    if (!spell)
        return false;
    // Closed first, so that what the spell opens goes over the game form.
    removeFromParent();
    // The counted reference holds the book for as long as the cast runs.
    const CountedRef<SpellContainer> book = MainHero::instance().spells();
    book->cast(spell->id());
    return true;
}

void openAdventureSpells() {
    // Tested before the dialog is built, so a hero who cannot use spells gets the notice in its
    // place.
    if (!MainHero::instance().canUseSpells()) {
        showCantCastSpells();
        return;
    }
    openGamePopup<AdventureSpellsForm>("AdventureSpells");
}

void showCombatSpellList(Container& dialog) {
    const SpellSystem& spells = SpellSystem::instance();
    WideString text = translate("Combat Spells");
    bool any = false;
    for (int i = 0; i < spells.categoryCount(SpellCategory::Combat); ++i) {
        SpellBase* spell = spells.spellAt(SpellCategory::Combat, i);
        // Unlike the dialog's lines, which also show spells with a count of 0, this list leaves
        // them out.
        if (spell && MainHero::instance().spells()->count(spell->id()) > 0) {
            text += u"\n " + countLine(*spell);
            any = true;
        }
    }
    // With no combat spell held, the heading is followed by "N/A" and not left alone.
    if (!any)
        text += u"\n " + translate("N/A");
    CountedRef<InfoBox> box = makeRef<InfoBox>();
    openPopup(box, dialog);
    box->show(text, "OK", "");
    box->setJustify("LB");
}
