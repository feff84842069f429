// NumField: a number between a minimum and a maximum, changed by arrow buttons, keys, digits or by
// dragging its value; and NumFieldLabel, the draggable value.
#include "engine/gui/NumField.h"

#include <algorithm>

#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/DragRecord.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/PointerSink.h"

namespace {

// Keeps one number in step with its label and its three buttons. Keys, digits, button messages and
// drags change it through setValue(), which clamps, and then report it to the parent through
// sendChanged(); "SetValue" from outside changes it without a report. The label turns a drag into
// messages that carry only an x, and the field converts that x into a value, keeping m_dragOrigin
// from "StartDrag" for the "OnDrag" messages that follow.
enum FieldButton { kLeft, kEnd, kRight, kFieldButtonCount };

// Indexed by FieldButton; each name serves both as part of the picture names and as the widget's
// name.
constexpr const char* kButtonNames[kFieldButtonCount] = {"Left", "End", "Right"};
// Indexed by button state, so the order must match the kState constants. A full picture name is
// "Img\STDGUI\LeftNorm".
constexpr const char* kStateSuffixes[kStateCount] = {"Norm", "Hi", "Gr", "Pr"};

// The Norm picture sizes of the three buttons; every field records them when it is built.
Size s_buttonSizes[kFieldButtonCount];

CountedRef<ImageButton> makeFieldButton(int which) {
    CountedRef<ImageButton> button = makeRef<ImageButton>();
    NarrowString base = NarrowString("Img\\STDGUI\\") + kButtonNames[which];
    for (int state = 0; state < kStateCount; ++state)
        button->setPicture(state, getImage(base + kStateSuffixes[state]));
    s_buttonSizes[which] = button->picture(kStateNorm)->getSize();
    return button;
}

} // namespace

NumFieldLabel::NumFieldLabel() {
    setJustifyCode("CC");
}

void NumFieldLabel::setHighlighted(bool on) {
    m_highlighted = on;
    // The label's own Norm colour is overwritten with the parent's Select colour, and later with
    // the parent's Norm colour, so a different colour set on the label does not survive a
    // highlight.
    if (parent())
        setColor(kColorNorm, parent()->color(on ? kColorSelect : kColorNorm));
    requestRedraw();
}

bool NumFieldLabel::onStylus(const StylusEvent& event) {
    if (event.type == kStylusDown && hitTest({event.x, event.y}))
        setHighlighted(true);
    else if (event.type == kStylusUp && m_highlighted)
        setHighlighted(false);
    return false;
}

bool NumFieldLabel::startDrag(DragRecord& drag) {
    setHighlighted(true);
    GuiMessage message("StartDrag");
    message.intArg = drag.press.x;
    return sendGuiMessage(this, parent(), message);
}

bool NumFieldLabel::onDrag(DragRecord& drag) {
    GuiMessage message("OnDrag");
    message.intArg = drag.current.x;
    sendGuiMessage(this, parent(), message);
    // True whatever the field answered, since false would make Screen end the drag.
    return true;
}

// During a drag Screen sends the pen-up here and not to onStylus(), so the highlight has to end
// here as well.
void NumFieldLabel::drop(DragRecord&) {
    setHighlighted(false);
}

NumField::NumField() {
    CountedRef<ImageButton>* buttons[kFieldButtonCount] = {&m_decrement, &m_toMaximum, &m_increment};
    for (int which = 0; which < kFieldButtonCount; ++which) {
        *buttons[which] = makeFieldButton(which);
        addChildAtBottom(*buttons[which]);
        (*buttons[which])->setName(kButtonNames[which]);
    }
    m_label = makeRef<NumFieldLabel>();
    addChildAtBottom(m_label);
    m_label->setText(u"0");
    makeFocusable();
    // Value, minimum and maximum are all 0 at this point, so all three buttons start disabled
    // until a range is set.
    updateButtons();
}

void NumField::setBounds(const Rect& bounds) {
    Container::setBounds(bounds);
    const Size& left = s_buttonSizes[kLeft];
    const Size& end = s_buttonSizes[kEnd];
    const Size& right = s_buttonSizes[kRight];
    auto place = [&](ImageButton& button, int x, Size size) {
        button.setBounds({x, bounds.y + (bounds.h - size.h) / 2, size.w, size.h});
    };
    // From left to right: decrement, label, increment, maximum. With x = 10, w = 100 and pictures
    // 12 wide, they start at 10, 22, 84 and 97, and the label is 62 wide. One pixel stays free on
    // either side of the maximum button.
    place(*m_decrement, bounds.x, left);
    place(*m_toMaximum, bounds.x + bounds.w - end.w - 1, end);
    place(*m_increment, bounds.x + bounds.w - end.w - right.w - 2, right);
    m_label->setBounds({bounds.x + left.w, bounds.y, bounds.w - left.w - end.w - right.w - 2, bounds.h});
}

void NumField::draw() {
    Container::draw();
    CountedRef<Painter> painter = currentPainter();
    if (!painter || !isKeyboardMode() || !isFocused())
        return;
    const Rect& b = bounds();
    painter->setColor(color(kColorSelect));
    painter->drawRect({b.x - 1, b.y - 1, b.w + 2, b.h + 2});
}

void NumField::setValue(int value) {
    // The maximum is applied last and so wins: with minimum 5 and maximum 3 every value becomes 3.
    value = std::min(std::max(value, m_minimum), m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    m_label->setText(toWide(formatString("%d", m_value)));
    updateButtons();
    requestRedraw();
}

void NumField::updateButtons() {
    m_decrement->enable(m_minimum < m_value);
    m_increment->enable(m_value < m_maximum);
    m_toMaximum->enable(m_value < m_maximum);
}

void NumField::sendChanged() {
    GuiMessage message("NumChanged");
    message.intArg = m_value;
    sendGuiMessage(this, parent(), message);
}

void NumField::decrement() {
    // At the limit nothing is sent, so a step that changes nothing causes no "NumChanged".
    if (m_minimum < m_value) {
        setValue(m_value - 1);
        sendChanged();
    }
}

void NumField::increment() {
    if (m_value < m_maximum) {
        setValue(m_value + 1);
        sendChanged();
    }
}

void NumField::toMaximum() {
    if (m_value < m_maximum) {
        setValue(m_maximum);
        sendChanged();
    }
}

void NumField::toMinimum() {
    if (m_minimum < m_value) {
        setValue(m_minimum);
        sendChanged();
    }
}

bool NumField::onKey(KeyCode key, bool down) {
    if (!isFocused() || !down)
        return false;
    // A "NumChanged" handler may drop the parent's reference to this field; this one keeps it
    // alive until the method returns.
    CountedRef<Widget> self(this);
    if (isGuiKey(GuiKey::Left, key)) {
        decrement();
        return false;
    }
    if (isGuiKey(GuiKey::Right, key)) {
        increment();
        return false;
    }
    if (isGuiKey(GuiKey::Select, key)) {
        toMinimum();
        return false;
    }
    if (isGuiKey(GuiKey::Start, key)) {
        toMaximum();
        return true;
    }
    return Container::onKey(key, down);
}

bool NumField::onChar(char16_t c) {
    if (!isFocused() || c < u'0' || c > u'9')
        return false;
    // Computed wide so that a long run of digits cannot overflow.
    long long typed = static_cast<long long>(m_value) * 10 + (c - u'0');
    // With value 12 and maximum 100, typing 5 would make 125, so the digit is refused and 12
    // stays.
    if (typed < m_minimum || typed > m_maximum)
        return false;
    CountedRef<Widget> self(this);
    setValue(static_cast<int>(typed));
    sendChanged();
    return true;
}

bool NumField::handleMessage(GuiMessage& message) {
    const NarrowString& name = message.name;
    if (name == "SetValue") {
        setValue(message.intArg);
        return true;
    }
    if (name == "SetMinValue" || name == "SetMaxValue") {
        (name == "SetMinValue" ? m_minimum : m_maximum) = message.intArg;
        int kept = m_value;
        // The stored value may now lie outside the range; clamp it without the equality shortcut.
        m_value = std::min(std::max(m_value, m_minimum), m_maximum);
        if (m_value != kept) {
            m_label->setText(toWide(formatString("%d", m_value)));
            requestRedraw();
        }
        // Needed even when the value stayed the same, because the moved limit alone can enable or
        // disable a button.
        updateButtons();
        return true;
    }
    if (name == "Button") {
        // The buttons are told apart by identity, not by name; a "Button" message from another
        // widget stays unhandled.
        Widget* sender = message.sender.get();
        if (sender == m_decrement.get())
            decrement();
        else if (sender == m_increment.get())
            increment();
        else if (sender == m_toMaximum.get())
            toMaximum();
        else
            return false;
        return true;
    }
    if (name == "StartDrag") {
        // An empty range would divide by zero below; the refusal also makes Screen drop the drag.
        if (m_minimum == m_maximum)
            return false;
        // Wide, so that a range over the whole of int neither overflows nor loses its sign.
        long long range = static_cast<long long>(m_maximum) - m_minimum;
        // The origin is the x at which the value would be the minimum, with 100 pixels spanning
        // the whole range. For 0 to 50, value 20 and a press at 200, it is 200 - 20 * 100 / 50 =
        // 160.
        m_dragOrigin = message.intArg + (static_cast<long long>(m_minimum) - m_value) * 100 / range;
        return true;
    }
    if (name == "OnDrag") {
        long long range = static_cast<long long>(m_maximum) - m_minimum;
        long long moved = static_cast<long long>(message.intArg) - m_dragOrigin;
        // Continuing that example, x = 210 is 50 pixels from the origin and gives 50 * 50 / 100 =
        // 25. With a range of 1000, one pixel is worth 10.
        long long wanted = m_minimum + range * moved / 100;
        wanted = std::min<long long>(std::max<long long>(wanted, m_minimum), m_maximum);
        setValue(static_cast<int>(wanted));
        // Sent for each drag message, even when the value did not change.
        sendChanged();
        return true;
    }
    return false;
}
