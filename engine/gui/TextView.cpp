// TextView: a text wrapped into lines at the width of its bounds and justified as a block.
#include "engine/gui/TextView.h"

#include <algorithm>

#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/FormServices.h"

namespace {

constexpr size_t kNoBreak = static_cast<size_t>(-1);

bool isBlankBreak(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Full-width punctuation that ends a line and stays on it.
bool isKeptBreak(char16_t c) {
    return c == 0xFF0C || c == 0x3002;
}

} // namespace

void TextView::setText(const WideString& text) {
    Widget::setText(text);
    if (bounds().w != 0 && bounds().h != 0)
        wrapText(bounds().w);
}

void TextView::appendLine(Font& font, const WideString& line) {
    m_lines.push_back(line);
    m_textSize.w = std::max(m_textSize.w, font.measure(line).w);
}

Size TextView::wrapText(int width) {
    m_lines.clear();
    m_textSize = {};
    CountedRef<Font> textFont = fontOf(*this);
    if (!textFont)
        return m_textSize;
    const WideString& all = text();
    size_t start = 0;
    size_t lastBreak = kNoBreak;
    int lineWidth = 0;
    size_t i = 0;
    while (i < all.size()) {
        char16_t c = all[i];
        if (c == u'\n') {
            appendLine(*textFont, all.substr(start, i - start));
            start = ++i;
            lineWidth = 0;
            continue;
        }
        if (isBlankBreak(c) || isKeptBreak(c))
            lastBreak = i;
        lineWidth += textFont->charAdvance(c);
        if (lineWidth <= width) {
            ++i;
            continue;
        }
        lineWidth = 0;
        if (lastBreak != kNoBreak && lastBreak > start) {
            size_t end = isKeptBreak(all[lastBreak]) ? lastBreak + 1 : lastBreak;
            appendLine(*textFont, all.substr(start, end - start));
            start = i = lastBreak + 1;
        } else if (i > start) {
            // The character that does not fit starts the next line and is counted there.
            appendLine(*textFont, all.substr(start, i - start));
            start = i;
        } else {
            // A character wider than the whole width gets a line of its own, so the wrap ends.
            appendLine(*textFont, all.substr(start, 1));
            start = ++i;
        }
    }
    if (lineWidth > 0)
        appendLine(*textFont, all.substr(start));
    m_textSize.h = textFont->height() * lineCount();
    return m_textSize;
}

void TextView::draw() {
    CountedRef<Painter> painter = currentPainter();
    CountedRef<Font> textFont = fontOf(*this);
    if (!painter || !textFont || m_lines.empty())
        return;
    // The block of lines is placed down as one text, each line across on its own.
    int y = justifiedPosition(m_textSize, bounds(), m_justify).y;
    painter->setColor(color(kColorNorm));
    painter->setFont(textFont);
    for (const WideString& line : m_lines) {
        Size size = textFont->measure(line);
        painter->drawText({justifiedPosition(size, bounds(), m_justify).x, y}, line);
        y += size.h;
    }
}

bool TextView::handleMessage(GuiMessage& message) {
    if (takeJustify(message, m_justify))
        return true;
    if (message.name == "AutoFormat") {
        wrapText(bounds().w);
        requestRedraw();
        return true;
    }
    return false;
}
