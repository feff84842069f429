// Label: a justified one-colour text.
#pragma once

#include "engine/gui/Widget.h"

class Label : public Widget {
public:
    Label() = default;

    // Nothing for an empty text; Norm, or Gray while disabled.
    void draw() override;
    // "SetJustify".
    bool handleMessage(GuiMessage& message) override;

    const NarrowString& justify() const { return m_justify; }

protected:
    void setJustifyCode(const NarrowString& code) { m_justify = code; }

private:
    NarrowString m_justify = "LC";
};
