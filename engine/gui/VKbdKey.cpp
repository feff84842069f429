// The keys of the on-screen keyboard: character keys, mode keys, space and backspace, and the key
// that switches to the next layer.
#include "engine/gui/VKbdKey.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Container.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/VKbdLayer.h"
#include "engine/gui/VirtualKeyboard.h"

namespace {

constexpr DWORD kActiveFace = 0xFF000050;
constexpr DWORD kFace = 0xFFC0C0C0;
constexpr DWORD kShadow = 0xFF505050;
constexpr DWORD kLight = 0xFFDCDCDC;
constexpr DWORD kActiveCaption = 0xFFFFFFFF;
constexpr DWORD kCaption = 0xFF000000;

int fontHeight(const CountedRef<Font>& font) {
    return font ? font->height() : 0;
}

} // namespace

// Mode changes call this whether or not the state differs; the early return avoids a redraw
// request when nothing changed.
void VKbdKey::setActive(bool on) {
    if (on == m_active)
        return;
    m_active = on;
    requestRedraw();
}

Size VKbdKey::preferredSize() {
    CountedRef<Font> keyFont = standardFont();
    // Without a standard font the caption counts as 0 by 0, which leaves a key of 4 by 4.
    Size size = keyFont ? keyFont->measure(text()) : Size{};
    return {size.w + 4, size.h + 4};
}

void VKbdKey::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    const Rect& b = bounds();
    painter->setColor(m_active ? kActiveFace : kFace);
    painter->fillRect(b);
    // A pressed key gets a dark top and left edge and no bottom or right edge, so it looks sunken;
    // a raised one gets light edges above and dark ones below.
    bool pressed = state() == kStatePressed;
    painter->setColor(pressed ? kShadow : kLight);
    painter->hLine(b.x, b.y, b.right());
    painter->vLine(b.x, b.y, b.bottom());
    if (!pressed) {
        painter->setColor(kShadow);
        painter->hLine(b.x + 1, b.bottom(), b.right());
        painter->vLine(b.right(), b.y, b.bottom());
    }
    CountedRef<Font> keyFont = standardFont();
    if (!keyFont || text().empty())
        return;
    Size size = keyFont->measure(text());
    Point centre = b.center();
    Point at{centre.x - size.w / 2, centre.y - size.h / 2};
    // The caption moves one pixel right and down with the pressed face.
    if (pressed)
        at = {at.x + 1, at.y + 1};
    painter->setColor(m_active ? kActiveCaption : kCaption);
    painter->setFont(keyFont);
    painter->drawText(at, text());
}

// Climbs the parent links to the widget without a parent and hands it the character, so the key
// needs no knowledge of which widget has the focus. A key without a parent ends up calling its own
// onChar().
void VKbdKey::type(char16_t c) {
    Widget* outermost = this;
    while (outermost->parent())
        outermost = outermost->parent();
    // The handler may take the keyboard off its form; both references keep the outermost widget
    // and this key alive until onChar() returns.
    CountedRef<Widget> held(outermost);
    CountedRef<Widget> self(this);
    held->onChar(c);
}

// The caption already went through mapCharacters(), so the key types the character it shows, not
// the one stored in its alternatives.
void VKbdCharKey::click() {
    type(text().empty() ? char16_t{0} : text()[0]);
}

void VKbdCharKey::onModeChange(const NarrowString& mode) {
    WideString caption;
    // The first alternative with the mode's name wins. Without a match the caption stays empty,
    // and the key is drawn blank.
    for (const auto& [altMode, character] : m_alternatives) {
        if (altMode == mode) {
            caption.assign(1, character);
            break;
        }
    }
    mapCharacters(caption);
    setText(caption);
}

Size VKbdCharKey::preferredSize() {
    CountedRef<Font> keyFont = standardFont();
    int widest = 0;
    if (keyFont)
        for (const auto& alternative : m_alternatives)
            widest = std::max(widest, keyFont->charAdvance(alternative.second));
    return {widest + 4, fontHeight(keyFont) + 4};
}

VKbdModeKey::VKbdModeKey(const WideString& caption, NarrowString mode, char16_t prefix)
    : m_mode(std::move(mode)), m_prefix(prefix) {
    setText(caption);
}

// The message climbs through the layer to the keyboard, which calls onModeChange() on each key of
// the shown layer. The active flag therefore changes there, not here.
void VKbdModeKey::click() {
    GuiMessage message("ChangeVKbdMode");
    message.textArg = isActive() ? NarrowString() : m_mode;
    sendGuiMessage(this, parent(), message);
}

void VKbdModeKey::onModeChange(const NarrowString& mode) {
    setActive(mode == m_mode);
}

CountedRef<VKbdSpecialKey> VKbdSpecialKey::space() {
    return makeRef<VKbdSpecialKey>(u' ', 36, WideString());
}

CountedRef<VKbdSpecialKey> VKbdSpecialKey::backspace() {
    return makeRef<VKbdSpecialKey>(char16_t{8}, 22, u"<-");
}

VKbdSpecialKey::VKbdSpecialKey(char16_t character, int width, const WideString& caption)
    : m_character(character), m_width(width) {
    setText(caption);
}

void VKbdSpecialKey::click() {
    type(m_character);
}

Size VKbdSpecialKey::preferredSize() {
    return {m_width, fontHeight(standardFont()) + 4};
}

void VKbdSwitchKey::click() {
    // showLayer() takes this key's layer off the keyboard while the click is still running, so the
    // key holds itself.
    CountedRef<Widget> self(this);
    int count = m_keyboard->layerCount();
    if (count > 0)
        m_keyboard->showLayer((m_keyboard->currentLayerIndex() + 1) % count);
}

void VKbdSwitchKey::onModeChange(const NarrowString&) {
    int count = m_keyboard->layerCount();
    // showLayer() sets the current index before it sets the mode, so this names the layer after
    // the new one. With three layers and index 2 shown, (2 + 1) % 3 gives layer 0.
    if (count > 0)
        setText(m_keyboard->layer((m_keyboard->currentLayerIndex() + 1) % count)->name());
    setActive(true);
}

Size VKbdSwitchKey::preferredSize() {
    CountedRef<Font> keyFont = standardFont();
    int widest = 0;
    if (keyFont)
        for (int i = 0; i < m_keyboard->layerCount(); ++i)
            widest = std::max(widest, keyFont->measure(m_keyboard->layer(i)->name()).w);
    return {widest + 4, fontHeight(keyFont) + 4};
}
