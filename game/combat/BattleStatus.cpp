// The battle form's status line and the buttons it shows for a keyboard.
#include "game/combat/BattleForm.h"

#include "engine/core/LanguageTable.h"
#include "engine/gui/PointerSink.h"
#include "game/world/TextFormat.h"

namespace {

WideString countText(const char* key, int count) {
    WideString text = translate(key);
    replacePlaceholderInt(text, u"<N>", count);
    return text;
}

} // namespace

// Builds the line for the squad to act. A squad that can still fly reads "name, Fly"; otherwise it
// shows its moves, as in "name, MV: 3, Shoots: 2", and the shots appear only while some are left.
void BattleForm::showSquadStatus(const Squad& squad) {
    const SquadDef& def = squadDef(&squad);
    bool rogue = isRogue(&squad);
    WideString text;
    if (rogue) {
        text = translate("<UNIT> are out of control!");
        replacePlaceholder(text, u"<UNIT>", squad.name());
    } else {
        text = squad.name() + u", ";
        text += canStillFly(squad) ? translate("Fly") : countText("MV: <N>", def.movesLeft);
        if (def.shotsLeft >= 1)
            text += u", " + countText("Shoots: <N>", def.shotsLeft);
    }
    setStatus(text);
    // Devices without a stylus fly and shoot through the buttons.
    if (!isBusy() && isKeyboardMode() && !rogue) {
        // Has to follow setStatus, which hides both buttons with each new text.
        showButton("Fly", canStillFly(squad));
        showButton("Shoot", def.shotsLeft >= 1);
    }
}

// Each new text withdraws the Fly and Shoot buttons, so a message never stands beside an offer
// that belonged to an earlier squad.
void BattleForm::setStatus(const WideString& text) {
    if (CountedRef<Widget> status = findChild("Status"))
        status->setText(text);
    // The focus is taken off a button before it is hidden, so that the keys do not stay on a
    // widget out of sight.
    CountedRef<Widget> focused = focusedChild();
    if (focused && (focused->name() == "Fly" || focused->name() == "Shoot"))
        moveFocus(nullptr);
    showButton("Fly", false);
    showButton("Shoot", false);
}

void BattleForm::setStatusKey(const NarrowString& key) {
    setStatus(translate(key));
}

// An empty text when the form has no status widget.
WideString BattleForm::statusText() const {
    CountedRef<Widget> status = findChild("Status");
    return status ? status->text() : WideString();
}

void BattleForm::showButton(const char* name, bool on) {
    if (CountedRef<Widget> button = findChild(name))
        button->show(on);
}
