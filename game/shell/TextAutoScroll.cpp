// The self-scrolling text of the game's end screens.
#include "game/shell/TextAutoScroll.h"

#include "engine/graphics/Renderer.h"
#include "engine/gui/TextView.h"

// Shows a long text through a window of whole lines: setting the text wraps it into stored lines,
// drawing starts at the top index, and ticks count down a delay before they move that index. The
// wrapping is borrowed from a temporary text view with the widget's bounds, so the bounds must be
// set before the text.
void TextAutoScroll::setText(const WideString& text) {
    Widget::setText(text);
    // A text view without a font of its own measures with the default font, as the lines are drawn.
    CountedRef<TextView> wrapper = makeRef<TextView>();
    wrapper->setBounds(bounds());
    wrapper->setText(text);
    m_lines.clear();
    for (int i = 0; i < wrapper->lineCount(); ++i)
        m_lines.push_back(wrapper->line(i));
    requestRedraw();
}

int TextAutoScroll::visibleLines() const {
    CountedRef<Font> lineFont = font();
    int h = lineFont ? lineFont->height() : 0;
    return h > 0 ? bounds().h / h : 0;
}

void TextAutoScroll::draw() {
    CountedRef<Painter> painter = currentPainter();
    CountedRef<Font> lineFont = font();
    if (!painter || !lineFont)
        return;
    int h = lineFont->height();
    int visible = visibleLines();
    painter->setColor(color(kColorNorm));
    const Rect& b = bounds();
    // The second test guards the vector when the text is shorter than the window.
    for (int i = 0; i < visible && m_top + i < lineCount(); ++i)
        lineFont->draw(*painter, {b.x, b.y + i * h}, m_lines[static_cast<size_t>(m_top + i)]);
}

void TextAutoScroll::tick() {
    if (m_delay > 0) {
        --m_delay;
        return;
    }
    int visible = visibleLines();
    if (lineCount() <= visible)
        return;
    ++m_top;
    // With 10 lines and 4 visible the top runs from 0 to 6; at 6 the last line is in view and the
    // long pause applies, and the step to 7 goes back to 0.
    if (m_top + visible > lineCount()) {
        m_top = 0;
        m_delay = kAutoScrollPause;
    } else {
        m_delay = m_top + visible == lineCount() ? kAutoScrollPause : kAutoScrollStep;
    }
    requestRedraw();
}
