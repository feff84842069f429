// Edit: one line of typed text, with a caret while it has the focus.
#include "engine/gui/Edit.h"

#include "engine/graphics/Renderer.h"
#include "engine/gui/Container.h"
#include "engine/gui/FormServices.h"

// Takes typed characters one at a time while focused and shows the text with a caret bar and a
// frame. A pen up inside asks for the focus, which onChar requires before it changes anything.
// Each change then requests a redraw and sends "ItemChanged" to the parent. Key events pass
// through unhandled.
Edit::Edit() {
    makeFocusable();
}

void Edit::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    painter->setColor(color(isEnabled() ? kColorNorm : kColorGray));
    CountedRef<Font> textFont = fontOf(*this);
    drawGuiText(text(), bounds(), "LC", textFont);
    if (!isFocused())
        return;
    const Rect& b = bounds();
    // Without a font the width is 0; text 37 wide at x 10 puts the caret at 47.
    int textWidth = textFont ? textFont->measure(text()).w : 0;
    painter->fillRect({b.x + textWidth, b.y + 1, 4, b.h - 2});
    painter->drawRect({b.x - 1, b.y - 1, b.w + 2, b.h + 2});
}

bool Edit::onStylus(const StylusEvent& event) {
    if (event.type == kStylusUp && hitTest({event.x, event.y}))
        requestFocus();
    return false;
}

bool Edit::onKey(KeyCode, bool) {
    return false;
}

bool Edit::onChar(char16_t c) {
    if (!isFocused())
        return false;
    if (c == 8) {
        if (!text().empty()) {
            setText(text().substr(0, text().size() - 1));
            requestRedraw();
            GuiMessage changed("ItemChanged");
            sendGuiMessage(this, parent(), changed);
        }
        return true;
    }
    if (c < 32)
        return false;
    setText(text() + c);
    requestRedraw();
    GuiMessage changed("ItemChanged");
    sendGuiMessage(this, parent(), changed);
    return true;
}
