// Builds FNM files in memory for font tests: a header, glyph entries and bitmaps, damage on request.
#pragma once

#include <cstdint>
#include <vector>

namespace font_fixture {

struct FixtureGlyph {
    char16_t code;
    int width;
    std::vector<uint8_t> bits; // height rows of ceil(width / 8) bytes
};

class FnmBuilder {
public:
    int height = 3;
    int spacing = 1;
    int missingAdvance = 4;
    int maxWidth = 9;
    int tableSkip = 0;
    std::vector<FixtureGlyph> glyphs;

    // The file; `entryOffsets` receives where each glyph entry starts.
    std::vector<uint8_t> build(std::vector<size_t>* entryOffsets = nullptr) const {
        size_t table = 90 + size_t(tableSkip > 0 ? tableSkip : 0);
        size_t bitmap = table + 7 * glyphs.size();
        std::vector<uint8_t> out(bitmap, 0);
        put16(out, 74, int(glyphs.size()));
        put16(out, 76, spacing);
        put16(out, 78, missingAdvance);
        put16(out, 80, height);
        put16(out, 82, maxWidth);
        put32(out, 86, tableSkip);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            size_t entry = table + 7 * i;
            if (entryOffsets)
                entryOffsets->push_back(entry);
            put16(out, entry, glyphs[i].code);
            out[entry + 2] = uint8_t(glyphs[i].width);
            put32(out, entry + 3, int32_t(out.size()));
            out.insert(out.end(), glyphs[i].bits.begin(), glyphs[i].bits.end());
        }
        return out;
    }

    static void put16(std::vector<uint8_t>& b, size_t at, int v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    }
    static void put32(std::vector<uint8_t>& b, size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
    }
};

// Three rows high: "A" two columns wide, "B" nine columns (two bytes a row; the second byte's seven
// low bits are set but lie outside the glyph), a blank space, and an earlier "A" that the later one
// replaces.
inline FnmBuilder smallFont() {
    FnmBuilder f;
    f.glyphs = {
        {u'A', 3, {0xE0, 0xE0, 0xE0}},                   // replaced below
        {u'A', 2, {0x80, 0x40, 0xC0}},                   // X. / .X / XX
        {u'B', 9, {0x80, 0x7F, 0x00, 0x80, 0xFF, 0xFF}}, // X........ / ........X / XXXXXXXXX
        {u' ', 2, {0x00, 0x00, 0x00}},
    };
    return f;
}

} // namespace font_fixture
