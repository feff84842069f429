// RadioButton and CheckBox: a state picture followed by the text; the form decides the checked states.
#pragma once

#include "engine/gui/Button.h"

class RadioButton : public Button {
public:
    RadioButton() = default;

    void draw() override;
    // "SetCheck", then the button messages.
    bool handleMessage(GuiMessage& message) override;
    // "RadioCheck" to the parent in every state.
    void click() override;
    // The standard picture for the checked and enabled state.
    virtual NarrowString stateImageName() const;

    bool isChecked() const { return m_checked; }
    // Redraws when it changes.
    void setChecked(bool on);

private:
    DWORD textColor() const;

    bool m_checked = false;
};

class CheckBox : public RadioButton {
public:
    CheckBox() = default;

    NarrowString stateImageName() const override;
};
