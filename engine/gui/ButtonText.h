// ButtonText: a button that shows its text in the colour of its state.
#pragma once

#include "engine/gui/Button.h"

class ButtonText : public Button {
public:
    ButtonText() = default;

    // Always in the default font; the background colour, when set, fills the bounds first.
    void draw() override;
};
