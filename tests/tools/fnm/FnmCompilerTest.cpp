// The font compiler: character sets, FreeType rendering into cells, and the FNM byte layout.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tools/fnm/CharacterSet.h"
#include "tools/fnm/FnmWriter.h"
#include "tools/fnm/GlyphRasterizer.h"

namespace {

using fnm::CompiledFont;
using fnm::GlyphCell;

// The tests follow a font through its three steps: parseCharacterSet() turns a text into sorted
// codes, compileFont() renders them into one-bit cells of a common height, and layoutFnm() and
// writeFile() turn the cells into bytes on disk. The first two steps give an empty result and fill
// an error text on failure. The layout test builds its font by hand, so its offsets do not depend
// on any rendering. The helpers findCell(), bitAt() and inkRows() read the cells back.
struct SetCase {
    const char* spec;
    size_t count;
    char16_t first;
    char16_t last;
};

TEST(FnmCharacterSet, NamedSetsAndRanges) {
    // The mixed item list gives four codes: the range is A to C, 0x42 is B again and counts once,
    // and 68 is decimal for D. The empty item between two commas is skipped, which leaves 95 + 1
    // codes.
    const SetCase cases[] = {
        {"ascii", 95, 0x20, 0x7E},
        {"latin1", 95 + 96, 0x20, 0xFF},
        // 95 + 96 printable ISO bytes, plus the 27 defined characters of 0x80..0x9F
        {"cp1252", 95 + 96 + 27, 0x20, 0x2122},
        {"U+0041-U+0043,0x42,68", 4, u'A', u'D'},
        {"ascii,,U+20AC", 96, 0x20, 0x20AC},
        {"U+0000-U+0002", 2, 1, 2}, // zero never gets a glyph
    };
    for (const SetCase& c : cases) {
        std::string error;
        auto codes = fnm::parseCharacterSet(c.spec, error);
        // A fatal check, because the lines below dereference the result.
        ASSERT_TRUE(codes) << c.spec << ": " << error;
        EXPECT_EQ(codes->size(), c.count) << c.spec;
        EXPECT_EQ(codes->front(), c.first) << c.spec;
        EXPECT_EQ(codes->back(), c.last) << c.spec;
        EXPECT_TRUE(std::is_sorted(codes->begin(), codes->end())) << c.spec;
    }
}

TEST(FnmCharacterSet, Cp1252HoldsTheHighCharactersAndNoControls) {
    std::string error;
    auto codes = fnm::parseCharacterSet("cp1252", error);
    ASSERT_TRUE(codes);
    // The binary search relies on the codes being sorted, which the test above checks for this
    // set.
    auto has = [&](char16_t c) { return std::binary_search(codes->begin(), codes->end(), c); };
    for (char16_t c : {u'\u20AC', u'\u0178', u'\u2122', u'\u00E9', u'\u00A0', u'\u00FF'})
        EXPECT_TRUE(has(c)) << int(c);
    // 0x80 is the byte of the euro sign in this code page, but the set holds characters, so U+20AC
    // is in it and U+0080 is not. The bytes 0x81 and 0x9D have no character at all.
    for (char16_t c : {char16_t(0x7F), char16_t(0x80), char16_t(0x81), char16_t(0x9D), char16_t(0x1F)})
        EXPECT_FALSE(has(c)) << int(c);
}

TEST(FnmCharacterSet, BadItemsAreRefused) {
    // Among the refused items are a list of nothing but empty items, a reversed range, a code
    // beyond 16 bits, a prefix without digits, a range without an end and a number with letters
    // after it.
    for (const char* spec : {"", ",", "cp437", "U+0043-U+0041", "U+10000", "U+", "0x20-", "12ab"}) {
        std::string error;
        EXPECT_FALSE(fnm::parseCharacterSet(spec, error)) << spec;
        EXPECT_FALSE(error.empty()) << spec;
    }
}

// The pointer leads into font.glyphs, so it is good only while the font lives and its list is
// unchanged. A code without a cell gives null.
const GlyphCell* findCell(const CompiledFont& font, char16_t code) {
    for (const GlyphCell& cell : font.glyphs)
        if (cell.code == code)
            return &cell;
    return nullptr;
}

bool bitAt(const GlyphCell& cell, int row, int column) {
    // Rows start on whole bytes, with the leftmost pixel in the highest bit. A cell 9 wide takes 2
    // bytes a row, and its column 8 is bit 0x80 of the second byte.
    int rowBytes = (cell.width + 7) / 8;
    return (cell.bits[size_t(row * rowBytes + column / 8)] & (0x80 >> (column % 8))) != 0;
}

// Rows of the cell that hold ink: first and one past the last; {0, 0} for none.
std::pair<int, int> inkRows(const GlyphCell& cell, int height) {
    int first = -1;
    int last = -1;
    for (int r = 0; r < height; ++r)
        for (int k = 0; k < cell.width; ++k)
            if (bitAt(cell, r, k)) {
                if (first < 0)
                    first = r;
                last = r;
            }
    // The end is exclusive, so ink in rows 2 to 9 gives {2, 10}, and the difference is the height
    // of the ink.
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

class FnmCompile : public testing::Test {
protected:
    static CompiledFont compile(int height, const char* chars = "cp1252") {
        std::string error;
        auto codes = fnm::parseCharacterSet(chars, error);
        // Only EXPECT works here: the ASSERT macros return without a value and need a void
        // function.
        EXPECT_TRUE(codes);
        auto font = fnm::compileFont(ORVANE_SANS_TTF, height, *codes, error);
        EXPECT_TRUE(font) << error;
        // A failed compile is recorded above and gives an empty font, so callers must not count on
        // its having glyphs.
        return font ? *font : CompiledFont{};
    }
};

TEST_F(FnmCompile, EveryCellHasTheLineHeightAndItsInkFits) {
    for (int height : {8, 12, 16}) {
        CompiledFont font = compile(height);
        EXPECT_EQ(font.height, height);
        // 218 is the size of the cp1252 set, 95 + 96 + 27, so no character was dropped for lack of
        // a glyph.
        EXPECT_EQ(font.glyphs.size(), 218u) << "the free font covers the whole code page";
        int widest = 0;
        for (const GlyphCell& cell : font.glyphs) {
            // The bitmap is exactly the padded row size times the height: a cell 9 wide in a
            // 12-pixel line has 2 * 12 = 24 bytes.
            EXPECT_EQ(cell.bits.size(), size_t((cell.width + 7) / 8 * height)) << int(cell.code);
            widest = std::max(widest, cell.width);
        }
        EXPECT_EQ(font.maxWidth, widest);
        EXPECT_LE(font.maxWidth, fnm::kMaxGlyphWidth);
    }
}

TEST_F(FnmCompile, GlyphsSitOnOneBaselineWithDescendersBelow) {
    CompiledFont font = compile(14);
    const GlyphCell* h = findCell(font, u'H');
    const GlyphCell* x = findCell(font, u'x');
    const GlyphCell* g = findCell(font, u'g');
    const GlyphCell* space = findCell(font, u' ');
    ASSERT_TRUE(h && x && g && space);
    auto hRows = inkRows(*h, font.height);
    // The end of the ink is one past its last row, so the baseline is the number of the first row
    // below the capitals. The x must end on the same row, and the g must go past it.
    EXPECT_EQ(hRows.second, font.baseline);
    EXPECT_EQ(inkRows(*x, font.height).second, font.baseline);
    EXPECT_GT(inkRows(*g, font.height).second, font.baseline);
    EXPECT_GE(hRows.second - hRows.first, 8) << "capitals use most of a 14-pixel line";
    // The H's stems are solid columns over its whole height: a crisp one-bit rendering.
    int stems = 0;
    // A column counts only when it has ink in each row of the H. The crossbar's columns are left
    // out by that, and the two stems remain.
    for (int k = 0; k < h->width; ++k) {
        bool solid = true;
        for (int r = hRows.first; r < hRows.second; ++r)
            solid = solid && bitAt(*h, r, k);
        stems += solid;
    }
    EXPECT_GE(stems, 2);
    EXPECT_EQ(inkRows(*space, font.height), (std::pair{0, 0}));
    EXPECT_EQ(font.missingAdvance, space->width);
}

TEST_F(FnmCompile, SmallerSetsGetLargerGlyphs) {
    // Without the accented capitals of the code page the same line holds a larger em.
    EXPECT_GT(compile(12, "ascii").pixelSize, compile(12, "cp1252").pixelSize);
}

TEST_F(FnmCompile, FailuresAreReported) {
    std::vector<char16_t> codes = {u'A'};
    std::string error;
    EXPECT_FALSE(fnm::compileFont("/nonexistent/font.ttf", 12, codes, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // The heights 0 and 256 lie at either end of the refused values, and both must fail even
    // though the font and the code are good.
    EXPECT_FALSE(fnm::compileFont(ORVANE_SANS_TTF, 0, codes, error));
    EXPECT_FALSE(fnm::compileFont(ORVANE_SANS_TTF, 256, codes, error));
    // A set the font has no glyph for leaves nothing to measure.
    std::vector<char16_t> none = {char16_t(0xE000)};
    EXPECT_FALSE(fnm::compileFont(ORVANE_SANS_TTF, 12, none, error));
}

// The low byte comes first and the result is signed: AC 20 reads as 0x20AC, while codes from
// 0x8000 up would turn negative. The entry check below therefore casts back to uint16_t.
int read16(const std::vector<uint8_t>& b, size_t at) {
    return int16_t(b[at] | b[at + 1] << 8);
}
int read32(const std::vector<uint8_t>& b, size_t at) {
    // The bytes are widened to uint32_t before the shifts, since shifting an int by 24 could run
    // into its sign bit.
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

TEST(FnmLayout, HeaderEntriesAndBitmapsAtTheirOffsets) {
    CompiledFont font;
    font.description = "Test 3px";
    font.height = 3;
    font.spacing = 1;
    font.missingAdvance = 4;
    font.maxWidth = 9;
    // Three rows of a glyph 2 wide take 3 bytes, three rows of one 9 wide take 6, and the blank of
    // width 0 takes none. With the 90-byte header and three 7-byte entries that makes 120.
    font.glyphs.push_back({u'A', 2, {0x80, 0x40, 0xC0}});
    font.glyphs.push_back({u'\u20AC', 9, {0xFF, 0x80, 0x00, 0x00, 0x01, 0x7F}});
    font.glyphs.push_back({u' ', 0, {}});
    std::vector<uint8_t> b = fnm::layoutFnm(font);
    ASSERT_EQ(b.size(), 90u + 3 * 7 + 3 + 6);
    // Building the string from a plain pointer stops at the first zero byte, so this also checks
    // that the description is terminated.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "FNM Test 3px");
    EXPECT_EQ(read16(b, 74), 3);
    EXPECT_EQ(read16(b, 76), 1);
    EXPECT_EQ(read16(b, 78), 4);
    EXPECT_EQ(read16(b, 80), 3);
    EXPECT_EQ(read16(b, 82), 9);
    EXPECT_EQ(read32(b, 86), 0);
    const size_t bitmaps = 90 + 21;
    // The bitmaps begin at 90 + 21 = 111, so the offsets are 111, 114 and 120. They count from the
    // start of the file, and that of the empty glyph is the file's very end.
    const int expected[][3] = {
        {u'A', 2, int(bitmaps)}, {0x20AC, 9, int(bitmaps + 3)}, {u' ', 0, int(bitmaps + 9)}};
    for (int i = 0; i < 3; ++i) {
        // An entry is 7 bytes: the code in two, the width in one and the offset in four.
        size_t entry = 90 + size_t(i) * 7;
        EXPECT_EQ(uint16_t(read16(b, entry)), expected[i][0]);
        EXPECT_EQ(b[entry + 2], expected[i][1]);
        EXPECT_EQ(read32(b, entry + 3), expected[i][2]);
    }
    // The last byte of the first bitmap and the first of the second sit side by side, which shows
    // there is no padding between glyphs.
    EXPECT_EQ(b[bitmaps + 2], 0xC0);
    EXPECT_EQ(b[bitmaps + 3], 0xFF);
    EXPECT_EQ(b[bitmaps + 8], 0x7F);
}

TEST(FnmLayout, WriteReplacesTheFileAndLeavesNoTemporary) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "fnm-writer-test";
    fs::create_directories(dir);
    std::string path = (dir / "out.fnm").string();
    std::string error;
    ASSERT_TRUE(fnm::writeFile(path, {1, 2, 3}, error)) << error;
    // The second content is shorter than the first, so bytes left over from the old file would
    // show in the size.
    ASSERT_TRUE(fnm::writeFile(path, {4, 5}, error)) << error;
    EXPECT_EQ(fs::file_size(path), 2u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // The folder "missing" was never made, so the write must fail and say why.
    EXPECT_FALSE(fnm::writeFile((dir / "missing" / "out.fnm").string(), {1}, error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

} // namespace
