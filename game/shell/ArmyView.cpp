// The army view, its form and the dismissal box.
#include "game/shell/ArmyView.h"

#include "engine/core/LanguageTable.h"
#include "game/shell/ReturnScreen.h"
#include "game/world/Army.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"

namespace {

// The background of a slot without a squad.
constexpr DWORD kEmptySlotColor = 0xFF808080;
// Used only for squads' lines; an empty slot's lines lose their text and keep whatever colour they
// had.
constexpr DWORD kSquadTextColor = 0xFFFFFFFF;
// The picture behind every slot's unit.
constexpr const char* kSlotBackground = "Terr\\003";

// The text lines of a slot, by the prefix of their children's names.
constexpr const char* kSlotLines[] = {"Count", "Name", "SL", "MV", "Morale", "Hit", "Dmg", "Cost"};

// Set by each showArmyScreen and kept after the view closes. It decides both whether showSquad
// enables the "Dism" buttons and whether askToDismiss goes on.
bool s_dismissing = false;
// Holds the way back: showArmyScreen opens the view through it and ArmyForm::onCancel returns
// through it, so the two calls belong together.
ReturnScreen s_return;

// Builds the name of a slot's child from a prefix and a number: "MV" and 2 give "MV2".
NarrowString slotChild(const char* prefix, int slot) {
    return formatString("%s%d", prefix, slot);
}

// The translated key with its placeholder filled.
WideString filled(const char* key, const char16_t* placeholder, const WideString& value) {
    WideString text = translate(key);
    replacePlaceholder(text, placeholder, value);
    return text;
}

// Reaches a child by message instead of through its class, so this code needs no knowledge of the
// widget type behind "UnitBk" or "UnitAnim".
void sendText(Container& form, const NarrowString& name, const NarrowString& message,
              const NarrowString& text) {
    GuiMessage m(message);
    m.textArg = text;
    form.sendToChild(name, m);
}

// "MV: <N>", or the translated "Fly" in place of the number for a flier; a flier whose line is
// wider than its child shows "Fly" alone.
WideString movementLine(const DefUnit& unit, const Widget* child) {
    WideString fly = translate("Fly");
    bool flies = unit.hasFlag(kUnitFly);
    WideString line = filled("MV: <N>", u"<N>", flies ? fly : formatGold(unit.mv));
    // A walker's line is never shortened, and without a child there is no width to compare with,
    // so the full line stands in both cases.
    if (!flies || !child)
        return line;
    CountedRef<Font> font = child->font();
    if (font && font->measure(line).w > child->bounds().w)
        return fly;
    return line;
}

} // namespace

ArmyScreen& armyScreen() {
    static ArmyScreen s_screen;
    return s_screen;
}

CountedRef<Widget> ArmyScreen::createForm() {
    CountedRef<ArmyForm> form = makeRef<ArmyForm>();
    form->load("Army");
    return form.get();
}

void showArmyScreen(bool dismissing) {
    // Must be set before the form is filled, because showSquad reads it to enable the "Dism"
    // buttons.
    s_dismissing = dismissing;
    s_return.open(armyScreen());
}

bool armyDismissAllowed() {
    return s_dismissing;
}

void ArmyForm::onLoaded() {
    if (CountedRef<Widget> header = findChild("Header")) {
        header->setTextKey("Click here to exit");
        header->setJustify("CC");
    }
    refresh();
}

bool ArmyForm::onCancel() {
    s_return.back();
    return true;
}

void ArmyForm::refresh() {
    for (int slot = 0; slot < Army::kSlots; ++slot) {
        sendText(*this, slotChild("UnitBk", slot), "SetImage", kSlotBackground);
        // Looked up again for each slot; a hero without an army gets every slot drawn as empty.
        const CountedRef<Army>& army = MainHero::instance().army();
        if (army && army->squad(slot))
            showSquad(slot);
        else
            showEmptySlot(slot);
    }
    requestRedraw();
}

// The caller must have checked that the army and the squad in this slot exist, as refresh does:
// both are used here without a test.
void ArmyForm::showSquad(int slot) {
    const CountedRef<Army>& army = MainHero::instance().army();
    CountedRef<Squad> squad = army->squad(slot);
    const DefUnit& unit = squad->unit();
    sendText(*this, slotChild("UnitAnim", slot), "SetAnimationID", unit.animationName());
    // A unit without a source takes the same grey as an empty slot.
    if (CountedRef<Widget> background = findChild(slotChild("InfoBk", slot)))
        background->setColor(kColorBackground, unit.source ? unit.source->color : kEmptySlotColor);
    // A squad out of control shows that phrase alone, and its morale text is not asked for.
    WideString morale = squad->isOutOfControl() ? translate("Out of control")
                                                : filled("Morale: <M>", u"<M>", army->moraleText(slot));
    CountedRef<Widget> mv = findChild(slotChild("MV", slot));
    // The order must match kSlotLines, since the loop below pairs the two by index: entry 3, the
    // movement line, goes to the child with prefix "MV". A new line needs an entry in both arrays
    // at the same position.
    const WideString lines[] = {
        wideDecimal(squad->count()),
        squad->name(),
        filled("SL: <N>", u"<N>", wideDecimal(unit.sl)),
        movementLine(unit, mv.get()),
        morale,
        filled("HitPts: <N>", u"<N>", squad->hitPointsText()),
        filled("Damage: <N>", u"<N>", squad->damageText()),
        filled("G-Cost: <N>", u"<N>", wideDecimal(squad->weeklyPay())),
    };
    for (size_t i = 0; i < std::size(kSlotLines); ++i)
        if (CountedRef<Widget> line = findChild(slotChild(kSlotLines[i], slot))) {
            line->setText(lines[i]);
            line->setColor(kColorNorm, kSquadTextColor);
        }
    // The "Dism" buttons count from 1 while the other children count from 0, so slot 0 has
    // "Dism1". With fewer than two squads the button is disabled, which keeps the hero from
    // dismissing the last one.
    if (CountedRef<Widget> dismiss = findChild(slotChild("Dism", slot + 1)))
        dismiss->enable(s_dismissing && army->squadCount() >= 2);
}

// Resets what showSquad sets, because refresh reuses the same children: after a dismissal the old
// squad's colour, texts and enabled button would otherwise stay in the slot.
void ArmyForm::showEmptySlot(int slot) {
    sendText(*this, slotChild("UnitAnim", slot), "SetAnimationID", "");
    if (CountedRef<Widget> background = findChild(slotChild("InfoBk", slot)))
        background->setColor(kColorBackground, kEmptySlotColor);
    for (const char* prefix : kSlotLines)
        if (CountedRef<Widget> line = findChild(slotChild(prefix, slot)))
            line->setText(WideString());
    if (CountedRef<Widget> dismiss = findChild(slotChild("Dism", slot + 1)))
        dismiss->enable(false);
}

bool ArmyForm::handleMessage(GuiMessage& message) {
    // Keeps the form alive until the method returns, even if leaving the view drops the other
    // references to it.
    CountedRef<ArmyForm> self(this);
    // The base form goes first; a message it handles never reaches the buttons below.
    if (GameForm::handleMessage(message))
        return true;
    if (message.name != "Button")
        return false;
    NarrowString sender = message.senderName();
    if (sender == "Header")
        return onCancel();
    if (!sender.starts_with("Dism"))
        return false;
    // One digit after the prefix names the button; a bare "Dism" names no slot.
    if (sender.size() > 4)
        askToDismiss(sender[4] - '1');
    // A "Dism" button counts as handled even when askToDismiss refuses to open the box.
    return true;
}

// Takes a slot counted from 0: the caller turns "Dism3" into '3' - '1' = 2. The conditions that
// enable the button are tested again here, so a message sent for a disabled button opens nothing.
void ArmyForm::askToDismiss(int slot) {
    const CountedRef<Army>& army = MainHero::instance().army();
    CountedRef<Squad> squad = army ? army->squad(slot) : nullptr;
    if (!s_dismissing || !squad || army->squadCount() < 2)
        return;
    // The last argument becomes the slot of the DismissBox, which removes the squad only when the
    // player answers "Yes".
    openMessageBox<DismissBox>(filled("Are you sure to dismiss <UNIT> ?", u"<UNIT>", squad->name()), "Yes,No",
                               "", slot);
}

bool DismissBox::onButton(const NarrowString& button) {
    if (button != "Yes")
        return false;
    // The army is fetched anew when the answer comes; the box keeps only the slot number, not the
    // squad.
    if (const CountedRef<Army>& army = MainHero::instance().army())
        army->removeSquad(m_slot);
    // Refreshing after the removal redraws all slots and also disables the remaining "Dism"
    // buttons once a single squad is left. A parent of another type is left alone.
    if (auto* form = dynamic_cast<ArmyForm*>(parent()))
        form->refresh();
    return false;
}
