// Widget: flags, colours, texts and the base behaviour of every widget.
#include "engine/gui/Widget.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Container.h"

namespace {

constexpr DWORD kInitialColors[kColorCount] = {0xFFC0C0C0, 0xFFFFFFFF, 0xFF808080, 0xFFFFFF00, 0x00000000};

// The changeable copy of the initial colours; resetDefaultColors() restores it from them.
DWORD s_defaultColors[kColorCount] = {kInitialColors[0], kInitialColors[1], kInitialColors[2],
                                      kInitialColors[3], kInitialColors[4]};

} // namespace

DWORD defaultColor(int index) {
    return s_defaultColors[index];
}

// Widgets copy the defaults when they are constructed, so a change reaches only widgets built
// afterwards. The index is not checked and must lie in 0 to kColorCount - 1.
void setDefaultColor(int index, DWORD argb) {
    s_defaultColors[index] = argb;
}

void resetDefaultColors() {
    for (int i = 0; i < kColorCount; ++i)
        s_defaultColors[i] = kInitialColors[i];
}

void requestRedraw() {
    setRedrawFlag(true);
}

Widget::Widget() {
    for (int i = 0; i < kColorCount; ++i)
        m_colors[i] = s_defaultColors[i];
}

Widget::~Widget() = default;

void Widget::setName(const NarrowString& name) {
    m_name = name;
}

void Widget::setText(const WideString& text) {
    // Setting the same text again costs no redraw.
    if (text == m_text)
        return;
    m_text = text;
    requestRedraw();
}

void Widget::setTextKey(const NarrowString& key) {
    // Only the translated text is stored, not the key, so a later change of language needs another
    // call.
    setText(translate(key));
}

bool Widget::hitTest(Point p) const {
    return m_bounds.contains(p.x, p.y);
}

void Widget::setBounds(const Rect& bounds) {
    m_bounds = bounds;
}

CountedRef<Widget> Widget::childAt(Point p) {
    // Only the bounds decide; the hidden and disabled flags are not looked at here.
    if (hitTest(p))
        return this;
    return nullptr;
}

void Widget::enable(bool on) {
    if (on == isEnabled())
        return;
    // The flag stores the opposite of the argument: enabling clears it.
    setFlags(kWidgetDisabled, !on);
    requestRedraw();
}

void Widget::show(bool on) {
    if (on == isVisible())
        return;
    setFlags(kWidgetHidden, !on);
    requestRedraw();
}

void Widget::setFocus(bool on) {
    // Gaining the focus requires a focusable widget, but losing it does not, so a widget hidden or
    // disabled meanwhile can still give it up.
    if (on) {
        if (!isFocusable())
            return;
        setFlags(kWidgetFocused, true);
        requestRedraw();
    } else if (isFocused()) {
        setFlags(kWidgetFocused, false);
        requestRedraw();
    }
}

bool Widget::onStylus(const StylusEvent&) {
    return false;
}

bool Widget::onKey(KeyCode, bool) {
    return false;
}

bool Widget::onChar(char16_t) {
    return false;
}

bool Widget::handleMessage(GuiMessage&) {
    return false;
}

bool Widget::startDrag(DragRecord&) {
    return false;
}

bool Widget::onDrag(DragRecord&) {
    return true;
}

void Widget::drop(DragRecord&) {}

CountedRef<Font> Widget::font() const {
    // The default is looked up on each call, so a widget without its own font follows a change of
    // the default. Setting a null font returns to that state.
    if (m_font)
        return m_font;
    return defaultFont();
}

void Widget::setFont(const CountedRef<Font>& font) {
    if (font == m_font)
        return;
    m_font = font;
    requestRedraw();
}

void Widget::copyColors(const Widget& other) {
    for (int i = 0; i < kColorCount; ++i)
        m_colors[i] = other.m_colors[i];
}

void Widget::setFlags(int bits, bool on) {
    if (on)
        m_flags |= bits;
    else
        m_flags &= ~bits;
}

bool Widget::isFocusable() const {
    // The focusable bit alone is not enough: a hidden or disabled widget is refused while its bit
    // stays set for later.
    return (m_flags & kWidgetFocusable) && !(m_flags & (kWidgetHidden | kWidgetDisabled));
}

// Works upwards until it meets a widget that already has the focus. For a button in a panel in a
// focused form, the panel moves its focus to the button, then the form moves its own to the panel,
// and the form ends the loop with true.
bool Widget::requestFocus() {
    // Each step may run focus handlers of other widgets; keep the chain's widgets alive meanwhile.
    CountedRef<Widget> w(this);
    while (!w->isFocused()) {
        Container* parent = w->parent();
        // The top was reached without meeting a focused widget; moves made on the way up are not
        // undone.
        if (!parent)
            return false;
        // Taken before moveFocus(), since a focus handler may drop the parent that the next round
        // continues from.
        CountedRef<Widget> holder(parent);
        parent->moveFocus(w.get());
        w = holder;
    }
    return true;
}

void Widget::setJustify(const NarrowString& code) {
    GuiMessage message("SetJustify");
    message.textArg = code;
    // The widget sends the message to itself, so a class with justification handles it in
    // handleMessage() and the base class leaves it unhandled.
    sendGuiMessage(this, this, message);
}

void Widget::removeFromParent() {
    if (!m_parent)
        return;
    // The parent's list may hold the last reference; this widget stays alive until the call returns.
    CountedRef<Widget> self(this);
    m_parent->removeChild(this);
}
