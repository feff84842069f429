// TextAutoScroll: a text longer than its widget that shows itself by scrolling up a line at a time,
// pausing at its start and at its end.
#pragma once

#include <vector>

#include "engine/gui/Widget.h"

// Ticks the text waits at its start and with its last line in view, and between two lines.
constexpr int kAutoScrollPause = 25;
constexpr int kAutoScrollStep = 5;

class TextAutoScroll : public Widget {
public:
    TextAutoScroll() = default;

    // Wraps the text at the widget's width in the default font; the top line and the wait stay.
    void setText(const WideString& text) override;
    // The visible lines from the top one, in colour Norm, without a background.
    void draw() override;
    // Waits, then moves the text up one line; after the last line it starts again from the top.
    void tick() override;

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    const WideString& line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    int topLine() const { return m_top; }
    // How many whole lines the widget's height holds in its font; 0 without a font.
    int visibleLines() const;

private:
    std::vector<WideString> m_lines;
    int m_top = 0;
    int m_delay = kAutoScrollPause;
};
