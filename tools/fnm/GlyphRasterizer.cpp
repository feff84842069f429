// FreeType to one-bit glyph cells: size selection, monochrome hinting and cell layout.
#include "tools/fnm/GlyphRasterizer.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fnm {

namespace {

// Turns a font face into one-bit cells of equal height in two passes over the character set. The
// first, chooseSize with measureInk, tries em sizes downward until the ink of the whole set fits;
// the second, in compileFont, loads each glyph again and makeCell copies its bits into place. The
// second pass relies on the face still being set to the size chooseSize accepted, and on the same
// load flags, so that the ink drawn is the ink measured. FreeType renders into one glyph slot per
// face, so a glyph must be measured or copied before the next is loaded.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;

// Owns the library and the face for one compilation.
class FaceHolder {
public:
    ~FaceHolder() {
        // The face goes first: FT_Done_FreeType also destroys the faces of its library, so the
        // reverse order would release the face twice. The null tests cover an open() that failed
        // halfway.
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    bool open(const std::string& path, std::string& error) {
        if (FT_Init_FreeType(&m_library) != 0) {
            error = "cannot start FreeType";
            return false;
        }
        if (FT_New_Face(m_library, path.c_str(), 0, &m_face) != 0) {
            error = "cannot read font " + path;
            return false;
        }
        return true;
    }
    FT_Face face() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// The two sentinels mean "no ink yet", and any() must be asked before subtracting, because INT_MIN
// - INT_MAX overflows. `bottom` is the edge under the last ink row: a bitmap of 13 rows with its
// top at 10 gives bottom -3, and top - bottom is again 13.
struct InkExtent {
    int top = INT_MIN;    // highest ink row above the baseline
    int bottom = INT_MAX; // lowest ink row boundary, below the baseline negative
    bool any() const { return top != INT_MIN; }
};

InkExtent measureInk(FT_Face face, const std::vector<char16_t>& codes) {
    InkExtent ink;
    for (char16_t code : codes) {
        FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is FreeType's answer for a character the face lacks. Its substitute glyph must
        // not influence the size, since compileFont leaves such characters out.
        if (index == 0 || FT_Load_Glyph(face, index, kLoadFlags) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        // A space renders to an empty bitmap, which must not stretch the extent.
        if (slot->bitmap.rows == 0 || slot->bitmap.width == 0)
            continue;
        ink.top = std::max(ink.top, slot->bitmap_top);
        ink.bottom = std::min(ink.bottom, slot->bitmap_top - int(slot->bitmap.rows));
    }
    return ink;
}

bool inkBit(const FT_Bitmap& bitmap, int row, int column) {
    int pitch = bitmap.pitch;
    // A negative pitch means the rows are stored bottom up. With 5 rows and pitch -2, row 0 is
    // found at byte (5 - 1 - 0) * 2 = 8.
    const unsigned char* line =
        pitch >= 0 ? bitmap.buffer + row * pitch : bitmap.buffer + (int(bitmap.rows) - 1 - row) * -pitch;
    return (line[column / 8] & (0x80 >> (column % 8))) != 0;
}

// Lays the rendered glyph into a cell as wide as its advance, widened where ink overhangs either side.
bool makeCell(FT_Face face, char16_t code, const CompiledFont& font, GlyphCell& cell, std::string& error) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        error = "FreeType gave no monochrome bitmap";
        return false;
    }
    // The advance is in 1/64 pixels, and adding 32 rounds it to the nearest pixel: 480 (7.5
    // pixels) becomes 512 >> 6 = 8.
    int advance = int((slot->advance.x + 32) >> 6);
    int inkWidth = int(bitmap.width);
    // `left` is zero or negative. For ink 9 wide starting at -1 with an advance of 7, left is -1
    // and right is max(7, 8) = 8, so the cell is 9 wide and the first ink column lands at -1 + 1 +
    // 0 = 0.
    int left = std::min(0, slot->bitmap_left);
    int right = std::max(advance, inkWidth > 0 ? slot->bitmap_left + inkWidth : 0);
    cell.code = code;
    cell.width = right - left;
    if (cell.width > kMaxGlyphWidth) {
        char text[64];
        std::snprintf(text, sizeof text, "glyph U+%04X is wider than %d pixels", unsigned(code),
                      kMaxGlyphWidth);
        error = text;
        return false;
    }
    int rowBytes = (cell.width + 7) / 8;
    cell.bits.assign(size_t(rowBytes) * size_t(font.height), 0);
    for (int j = 0; j < int(bitmap.rows); ++j) {
        // bitmap_top counts upward from the baseline while cell rows count downward: with the
        // baseline at row 12 and bitmap_top 10, the ink starts in row 2.
        int row = font.baseline - slot->bitmap_top + j;
        if (row < 0 || row >= font.height)
            continue; // cannot happen for a size chosen by its ink; kept as a guard
        for (int i = 0; i < inkWidth; ++i) {
            if (!inkBit(bitmap, j, i))
                continue;
            int column = slot->bitmap_left - left + i;
            cell.bits[size_t(row * rowBytes + column / 8)] |= uint8_t(0x80 >> (column % 8));
        }
    }
    return true;
}

// The largest em size (up to twice the line height) whose ink over the set fits the line height.
int chooseSize(FT_Face face, int lineHeight, const std::vector<char16_t>& codes, InkExtent& chosen) {
    // Going down one pixel at a time makes the first fit the largest one, even where hinting keeps
    // the ink height from changing evenly with the size.
    for (int size = lineHeight * 2; size >= 1; --size) {
        // A face with only fixed bitmap sizes refuses the others, so a refusal means trying the
        // next size and is no error.
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0)
            continue;
        InkExtent ink = measureInk(face, codes);
        // A set without any ink, such as a lone space, fits no size and ends in the 0 that
        // compileFont reports as an error.
        if (ink.any() && ink.top - ink.bottom <= lineHeight) {
            chosen = ink;
            return size;
        }
    }
    return 0;
}

} // namespace

std::optional<CompiledFont> compileFont(const std::string& fontPath, int lineHeight,
                                        const std::vector<char16_t>& codes, std::string& error) {
    if (lineHeight < 1 || lineHeight > kMaxLineHeight) {
        error = "the line height must be 1 to " + std::to_string(kMaxLineHeight) + " pixels";
        return std::nullopt;
    }
    // The holder frees the face on every return below. The result keeps copies of names and bits,
    // so it outlives the face.
    FaceHolder holder;
    if (!holder.open(fontPath, error))
        return std::nullopt;
    FT_Face face = holder.face();
    InkExtent ink;
    CompiledFont font;
    font.pixelSize = chooseSize(face, lineHeight, codes, ink);
    if (font.pixelSize == 0) {
        error = "no glyph of the character set fits " + std::to_string(lineHeight) + " pixels in " + fontPath;
        return std::nullopt;
    }
    font.height = lineHeight;
    // Centres the ink in the line. For 16 rows and ink from 11 to -3, the slack is 2 and the
    // baseline 12, so ink fills rows 1 to 14. An odd spare row goes to the bottom.
    int slack = lineHeight - (ink.top - ink.bottom);
    font.baseline = ink.top + slack / 2;
    font.description = std::string(face->family_name ? face->family_name : "") + " " +
                       (face->style_name ? face->style_name : "") + " " + std::to_string(lineHeight) + "px";
    // A quarter of the line height stands in until a space glyph in the set supplies its own
    // width.
    font.missingAdvance = std::max(1, lineHeight / 4);
    for (char16_t code : codes) {
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0)
            continue;
        if (FT_Load_Glyph(face, index, kLoadFlags) != 0) {
            error = "FreeType cannot render a glyph of " + fontPath;
            return std::nullopt;
        }
        GlyphCell cell;
        if (!makeCell(face, code, font, cell, error))
            return std::nullopt;
        if (code == u' ')
            font.missingAdvance = std::max(1, cell.width);
        font.maxWidth = std::max(font.maxWidth, cell.width);
        // Cells keep the order of `codes`, so the glyphs ascend only when the caller's codes do.
        font.glyphs.push_back(std::move(cell));
    }
    return font;
}

} // namespace fnm
