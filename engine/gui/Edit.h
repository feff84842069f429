// Edit: one line of typed text, with a caret while it has the focus.
#pragma once

#include "engine/gui/Widget.h"

class Edit : public Widget {
public:
    Edit();

    void draw() override;
    // Pen up inside asks for the focus; the event still goes on (not handled).
    bool onStylus(const StylusEvent& event) override;
    bool onKey(KeyCode key, bool down) override;
    // While focused: backspace removes the last character, controls are refused, others appended;
    // each change sends "ItemChanged".
    bool onChar(char16_t c) override;
};
