// NumField: a number between a minimum and a maximum, changed by arrow buttons, keys, digits or by
// dragging its value; and NumFieldLabel, the draggable value.
#pragma once

#include "engine/gui/Container.h"
#include "engine/gui/ImageButton.h"
#include "engine/gui/Label.h"

class NumFieldLabel : public Label {
public:
    NumFieldLabel();

    // Pen down inside highlights, pen up ends it; never handled.
    bool onStylus(const StylusEvent& event) override;
    // "StartDrag" with the press x to the field, whose answer decides.
    bool startDrag(DragRecord& drag) override;
    // "OnDrag" with the current x.
    bool onDrag(DragRecord& drag) override;
    void drop(DragRecord& drag) override;

    bool isHighlighted() const { return m_highlighted; }

private:
    void setHighlighted(bool on);

    bool m_highlighted = false;
};

class NumField : public Container {
public:
    NumField();

    // Places the buttons at their picture sizes and the value label between them.
    void setBounds(const Rect& bounds) override;
    void draw() override;
    // While focused: "left", "right" and "select" act and still go on; "start" goes to the maximum.
    bool onKey(KeyCode key, bool down) override;
    // While focused: a digit appended to the value when the result is in range.
    bool onChar(char16_t c) override;
    // "SetValue", "SetMinValue", "SetMaxValue", the own buttons, "StartDrag", "OnDrag".
    bool handleMessage(GuiMessage& message) override;

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // Clamps into the range (the maximum wins over the minimum); no "NumChanged".
    void setValue(int value);

private:
    void updateButtons();
    void sendChanged();
    void decrement();
    void increment();
    void toMaximum();
    void toMinimum();

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    long long m_dragOrigin = 0;
    CountedRef<ImageButton> m_decrement;
    CountedRef<ImageButton> m_toMaximum;
    CountedRef<ImageButton> m_increment;
    CountedRef<NumFieldLabel> m_label;
};
