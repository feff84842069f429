// Renders a TrueType font through FreeType into the one-bit glyph cells of a bitmap font.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fnm {

// One glyph as the game draws it: `width` columns by the font's height rows, each row
// ceil(width / 8) bytes, most significant bit leftmost, a set bit is ink.
struct GlyphCell {
    char16_t code = 0;
    int width = 0;
    std::vector<uint8_t> bits;
};

struct CompiledFont {
    std::string description; // family, style and size, kept in the file's free header bytes
    int pixelSize = 0;       // the em size the glyphs were rendered at
    int baseline = 0;        // row of the baseline, counted from the top of a cell
    int height = 0;          // rows of every glyph, the line height
    int spacing = 0;         // pixels after every glyph (the advances are in the cells already)
    int missingAdvance = 0;  // pixels skipped for a character without a glyph
    int maxWidth = 0;
    std::vector<GlyphCell> glyphs; // ascending by code; codes the face lacks are left out
};

constexpr int kMaxLineHeight = 255;
constexpr int kMaxGlyphWidth = 255; // the width is one byte in the file

// Renders `codes` hinted for monochrome output at the largest size whose ink, over the whole set,
// fits `lineHeight` rows. Returns nothing and sets `error` when the font cannot be read or used.
std::optional<CompiledFont> compileFont(const std::string& fontPath, int lineHeight,
                                        const std::vector<char16_t>& codes, std::string& error);

} // namespace fnm
