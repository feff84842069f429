// PopupForm and ClosablePopupForm: modal forms opened over another form; nothing below them gets input.
#pragma once

#include "engine/gui/Form.h"

class PopupForm : public Form {
public:
    PopupForm() = default;

    // Each passes the event to the children and then reports it handled, whatever they answered.
    bool onStylus(const StylusEvent& event) override;
    bool onKey(KeyCode key, bool down) override;
    bool onChar(char16_t c) override;
};

class ClosablePopupForm : public PopupForm {
public:
    ClosablePopupForm() = default;

    // The GUI "esc" key going down that no child handled closes the pop-up.
    bool onKey(KeyCode key, bool down) override;
};
