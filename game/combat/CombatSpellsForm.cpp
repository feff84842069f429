// The combat spells pop-up.
#include "game/combat/CombatSpellsForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/GameForm.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"

namespace {

// Fills the pop-up from the hero's spell book and turns a press on one of its lines into a cast.
// The book is stored before the load, so that the widgets can be filled from its copy counts. One
// slot number ties both halves together: it builds the widget's name when the lines are filled,
// and it is read back from the sender's name when a line is pressed. Both ways then look the spell
// up through slotSpell.
constexpr char kItemPrefix[] = "CItem";
constexpr size_t kItemPrefixLength = sizeof kItemPrefix - 1;

NarrowString itemName(int slot) {
    return kItemPrefix + std::to_string(slot);
}

} // namespace

void CombatSpellsForm::open() {
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return;
    CountedRef<CombatSpellsForm> popup = makeRef<CombatSpellsForm>();
    popup->m_book = MainHero::instance().spells();
    openPopup(popup, *form);
    popup->load("CombatSpells");
}

SpellBase* CombatSpellsForm::slotSpell(int slot) const {
    return SpellSystem::instance().spellAt(SpellCategory::Combat, slot);
}

void CombatSpellsForm::onLoaded() {
    if (CountedRef<Widget> cancel = findChild("Cancel"))
        cancel->setTextKey(cancel->name());
    if (CountedRef<Widget> header = findChild("CHeader"))
        header->setTextKey("Combat Spells");
    int slots = SpellSystem::instance().categoryCount(SpellCategory::Combat);
    for (int slot = 0; slot < slots; ++slot) {
        CountedRef<Widget> item = findChild(itemName(slot));
        if (!item)
            continue;
        // A slot the configuration left without a spell stays disabled.
        SpellBase* spell = slotSpell(slot);
        // Without a spell or a book the count is 0, which also disables the line below.
        int copies = spell && m_book ? m_book->count(spell->id()) : 0;
        if (spell)
            item->setText(spell->displayName() + u": " + wideDecimal(copies));
        item->enable(copies > 0);
    }
}

bool CombatSpellsForm::handleMessage(GuiMessage& message) {
    if (message.name != "Button")
        return ClosablePopupForm::handleMessage(message);
    // Holds a reference to the form itself, because removeFromParent may drop the last other one
    // while this method still runs.
    CountedRef<CombatSpellsForm> self(this);
    NarrowString sender = message.senderName();
    if (sender == "Cancel") {
        removeFromParent();
        return true;
    }
    // A sender shorter than the prefix compares unequal too, so it goes to the base class like any
    // other foreign button.
    if (sender.compare(0, kItemPrefixLength, kItemPrefix) != 0)
        return ClosablePopupForm::handleMessage(message);
    // One digit names the slot.
    char digit = sender.size() > kItemPrefixLength ? sender[kItemPrefixLength] : 0;
    int slot = digit >= '0' && digit <= '9' ? digit - '0' : -1;
    SpellBase* spell = slot >= 0 && slot < SpellSystem::instance().categoryCount(SpellCategory::Combat)
                           ? slotSpell(slot)
                           : nullptr;
    // The press counts as handled, but the pop-up stays open and nothing is cast.
    if (!spell)
        return true;
    CountedRef<SpellContainer> book = m_book;
    removeFromParent();
    if (book)
        book->cast(spell->id());
    return true;
}
