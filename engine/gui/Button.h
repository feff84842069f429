// Button: the input rules shared by every kind of button (pen, bound key, pending click).
#pragma once

#include "engine/gui/Widget.h"

// Button states, also the indexes of an image button's pictures.
constexpr int kStateNorm = 0;
constexpr int kStateSelect = 1;
constexpr int kStateGray = 2;
constexpr int kStatePressed = 3;
constexpr int kStateCount = 4;

class Button : public Widget {
public:
    Button() = default;

    // Also binds the key of the "ButtonKey" setting built from the widget's present ancestors.
    void setName(const NarrowString& name) override;
    // Disabling shows Gray; enabling a Gray button shows Norm.
    void enable(bool on) override;
    bool onStylus(const StylusEvent& event) override;
    // The bound key always, "select" and "start" in keyboard mode while focused: pressed for one tick.
    bool onKey(KeyCode key, bool down) override;
    // "SetJustify".
    bool handleMessage(GuiMessage& message) override;
    // Runs a pending click when its countdown ends.
    void tick() override;
    // "Button" to the parent, except in state Gray.
    virtual void click();

    int state() const { return m_state; }
    // Redraws when it changes.
    void setState(int state);
    const NarrowString& justify() const { return m_justify; }
    KeyCode boundKey() const { return m_boundKey; }
    int pendingClick() const { return m_pendingClick; }

private:
    void releaseInside();

    int m_state = kStateNorm;
    int m_pendingClick = 0;
    NarrowString m_justify = "LC";
    KeyCode m_boundKey = kNoKey;
};
