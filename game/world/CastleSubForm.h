// The base of the forms shown inside the castle hall: esc leaves them as their "Exit" button does;
// and the messages every form of the hall sends it.
#pragma once

#include "engine/gui/Form.h"

class CastleSubForm : public Form {
public:
    // Esc going down is the press of the form's own "Exit" (nothing happens without one); other keys
    // go to the children.
    bool onKey(KeyCode key, bool down) override;
};

// A message of a sub-form passed on to the castle hall, its parent ("Button" from "Exit" leaves it).
void passToHall(Widget& subForm, GuiMessage& message);
// "Button" from the sub-form's own "Exit" to the hall; false, and nothing sent, without that child.
bool pressExit(Form& subForm);
// A new sub-form for the hall: "NewSubForm" pushes it over `from`, "ChangeSubForm" puts it in its place.
void sendSubForm(Widget& from, const char* messageName, const CountedRef<Form>& subForm);
// "GP=<N>" in the sub-form's "GP" with the gold, and the same gold previewed by the hall's "GoldInfo".
void showHallGold(Form& subForm, int gold);
// Sets the child's caption to the translated key, justified when a code is given; nothing without
// the child.
void setCaption(Form& form, const char* child, const char* key, const char* justify = nullptr);
