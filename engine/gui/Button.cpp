// Button: the input rules shared by every kind of button (pen, bound key, pending click).
#include "engine/gui/Button.h"

#include "engine/gui/Container.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PointerSink.h"

namespace {

// Turns pen, key and tick input into button states and clicks. A pen release inside clicks at
// once, while a key press sets a countdown that tick finishes, which leaves time to show the
// pressed picture. State changes go through setState, which asks for a redraw only when the state
// differs.
bool noHover() {
    return guiFlags() & kGuiFlagNoHover;
}

} // namespace

void Button::setName(const NarrowString& name) {
    Widget::setName(name);
    // Bound after the base has taken the name, since the binding is looked up from the widget
    // itself.
    m_boundKey = bindButtonKey(*this);
}

void Button::enable(bool on) {
    if (!on)
        setState(kStateGray);
    else if (m_state == kStateGray)
        setState(kStateNorm);
    Widget::enable(on);
}

void Button::setState(int state) {
    if (state == m_state)
        return;
    m_state = state;
    requestRedraw();
}

bool Button::onStylus(const StylusEvent& event) {
    bool inside = hitTest({event.x, event.y});
    switch (event.type) {
    case kStylusMove:
        if (inside && m_state == kStateNorm && isEnabled() && !noHover())
            setState(kStateSelect);
        else if (!inside && (m_state == kStateSelect || m_state == kStatePressed))
            setState(kStateNorm);
        // Left unclaimed so that the move also reaches the other widgets, which may have a
        // highlight to drop.
        return false;
    case kStylusDown:
        if (inside && isEnabled())
            setState(kStatePressed);
        // A disabled button claims the pen too, so the press does not fall through to a widget
        // beneath it.
        return inside;
    case kStylusUp:
        if (inside)
            releaseInside();
        return inside;
    default:
        return false;
    }
}

void Button::releaseInside() {
    // The click may close the form that holds this button.
    CountedRef<Widget> self(this);
    if (isEnabled())
        setState(noHover() ? kStateNorm : kStateSelect);
    click();
}

bool Button::onKey(KeyCode key, bool down) {
    if (!down || !isEnabled())
        return false;
    bool bound = m_boundKey != kNoKey && key == m_boundKey;
    bool focusedPress =
        isKeyboardMode() && isFocused() && (isGuiKey(GuiKey::Select, key) || isGuiKey(GuiKey::Start, key));
    if (!bound && !focusedPress)
        return false;
    m_pendingClick = 1;
    setState(kStatePressed);
    return true;
}

void Button::tick() {
    // Zero means nothing is pending; a count of 1 reaches zero in this tick and goes on to the
    // click.
    if (m_pendingClick == 0 || --m_pendingClick != 0)
        return;
    // Disabled while the click was pending (a form greying its buttons): it stays Gray, no click.
    if (!isEnabled())
        return;
    CountedRef<Widget> self(this);
    // Set before the click, so a state chosen by the click's receiver is not overwritten.
    setState(kStateNorm);
    click();
}

void Button::click() {
    if (m_state == kStateGray)
        return;
    GuiMessage message("Button");
    sendGuiMessage(this, parent(), message);
}

bool Button::handleMessage(GuiMessage& message) {
    return takeJustify(message, m_justify);
}
