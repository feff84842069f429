// The castle hall's sub-forms: esc, and their messages to the hall.
#include "game/world/CastleSubForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/GameForm.h"
#include "game/world/TextFormat.h"

// Gives the hall's sub-forms their common ways to talk to it, by messages sent to their parent.
// Esc becomes a "Button" message that carries the "Exit" child as its sender, so the hall sees the
// same thing as a click. Captions and gold are written straight into the children, and a missing
// child is skipped.
bool CastleSubForm::onKey(KeyCode key, bool down) {
    if (!down || !isGuiKey(GuiKey::Esc, key))
        return Form::onKey(key, down);
    // Leaving pops this form off the hall, which may drop the last reference to it.
    CountedRef<Widget> self(this);
    pressExit(*this);
    return true;
}

void passToHall(Widget& subForm, GuiMessage& message) {
    sendGuiMessage(&subForm, subForm.parent(), message);
}

bool pressExit(Form& subForm) {
    CountedRef<Widget> exit = subForm.findChild("Exit");
    if (!exit)
        return false;
    GuiMessage message("Button");
    message.sender = exit;
    passToHall(subForm, message);
    return true;
}

void sendSubForm(Widget& from, const char* messageName, const CountedRef<Form>& subForm) {
    GuiMessage message(messageName);
    // The new form travels as the message's sender, not as an argument.
    message.sender = subForm;
    sendGuiMessage(&from, from.parent(), message);
}

void showHallGold(Form& subForm, int gold) {
    if (CountedRef<Widget> gp = subForm.findChild("GP")) {
        WideString text = translate("GP=<N>");
        replacePlaceholder(text, u"<N>", formatGold(gold));
        gp->setText(text);
        gp->setJustify("RC");
    }
    // The preview goes to the current game form rather than the parent, and is left out when there
    // is none.
    if (CountedRef<GameForm> hall = GameForm::current()) {
        GuiMessage preview("TmpGold");
        preview.intArg = gold;
        hall->sendToChild("GoldInfo", preview);
    }
}

void setCaption(Form& form, const char* child, const char* key, const char* justify) {
    CountedRef<Widget> widget = form.findChild(child);
    if (!widget)
        return;
    widget->setTextKey(key);
    // Without a code the child keeps the justification it has.
    if (justify)
        widget->setJustify(justify);
}
