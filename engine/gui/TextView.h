// TextView: a text wrapped into lines at the width of its bounds and justified as a block.
#pragma once

#include <vector>

#include "engine/gui/Widget.h"

class TextView : public Widget {
public:
    TextView() = default;

    // Re-wraps at the bounds' width when the bounds are not empty.
    void setText(const WideString& text) override;
    void draw() override;
    // "SetJustify", "AutoFormat" (re-wrap).
    bool handleMessage(GuiMessage& message) override;

    // Breaks after blanks, U+FF0C and U+3002, or inside a word too long for a line; returns
    // {widest line width, total height}.
    Size wrapText(int width);
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    const WideString& line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    Size textSize() const { return m_textSize; }
    const NarrowString& justify() const { return m_justify; }

private:
    void appendLine(Font& font, const WideString& line);

    std::vector<WideString> m_lines;
    Size m_textSize;
    NarrowString m_justify = "CC";
};
