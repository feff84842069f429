// FNM fonts: parsing and its checks, measuring, drawing as point lists, and the compiled project fonts.
#include "engine/graphics/FnmFont.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/SoftwarePainter.h"
#include "platform/Png.h"
#include "tests/graphics/FnmFontFixture.h"
#include "tests/support/FatalCatcher.h"

namespace {

using font_fixture::FnmBuilder;
using font_fixture::smallFont;

// Bad bytes end in a fatal error inside loadBytes, so a caller that gets a font back has a
// completely loaded one.
CountedRef<FnmFont> loadFont(const std::vector<uint8_t>& bytes) {
    CountedRef<FnmFont> font = makeRef<FnmFont>();
    font->loadBytes(bytes, "test.fnm");
    return font;
}

TEST(FnmFont, MeasuresAdvancesWithSpacingAndTheMissingAdvance) {
    CountedRef<FnmFont> font = loadFont(smallFont().build());
    EXPECT_EQ(font->glyphCount(), 3) << "the second A replaces the first";
    EXPECT_EQ(font->height(), 3);
    // A glyph advances by its width plus one pixel of spacing, so B with 9 columns gives 10. A
    // character without a glyph adds the fixed missing advance of 4, so two euro signs give 8.
    // Even the empty text has the full font height.
    const struct {
        const char16_t* text;
        int width;
    } cases[] = {
        {u"", 0}, {u"A", 3}, {u"B", 10}, {u" ", 3}, {u"?", 4}, {u"AB?", 3 + 10 + 4}, {u"\u20AC\u20AC", 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font->measure(c.text), (Size{c.width, 3})) << toNarrow(c.text);
    EXPECT_EQ(font->charAdvance(u'A'), 3);
    EXPECT_EQ(font->charAdvance(u'Z'), 4);
}

TEST(FnmFont, LoadsAWholeStreamAndNamesItWhenDamaged) {
    // The name given to the stream is the one that appears in the error message; load takes no
    // separate name.
    CountedRef<MemoryStream> stream = MemoryStream::create("Fonts\\arial.fnm");
    std::vector<uint8_t> bytes = smallFont().build();
    stream->write(bytes.data(), std::uint32_t(bytes.size()));
    CountedRef<FnmFont> font = makeRef<FnmFont>();
    font->load(stream);
    EXPECT_EQ(font->measure(u"AB"), (Size{13, 3}));
    // Loading again replaces what the font had.
    stream->resize(50);
    // 50 bytes are less than the 90-byte header. The failed load leaves the font with no glyphs at
    // all, not with those of the earlier successful load.
    EXPECT_FATAL(font->load(stream), "Invalid FNM font in Fonts\\arial.fnm: header cut short");
    EXPECT_EQ(font->glyphCount(), 0);
}

// One way to spoil a valid file. The bytes come from a function, so they are built only when the
// case runs, and the reason is compared as the exact end of the message.
struct DamageCase {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
    const char* reason;
};

// Overwrites one 16-bit header field of an otherwise valid file, so that only the check on that
// field can fail. The cases use byte 74 for the number of entries, 80 for the height and 82 for
// the maximum width.
std::vector<uint8_t> withHeader(size_t at, int value) {
    std::vector<uint8_t> b = smallFont().build();
    FnmBuilder::put16(b, at, value);
    return b;
}

// Spoils one field of one table entry. The index counts entries as stored, including the first A
// that a later one replaces, so 1 is the second A and 2 is B. Field 2 is the one-byte width and
// field 3 the four-byte bitmap offset; wide must match the field's size.
std::vector<uint8_t> withEntryField(size_t glyph, size_t field, int32_t value, bool wide) {
    std::vector<size_t> entries;
    std::vector<uint8_t> b = smallFont().build(&entries);
    if (wide)
        FnmBuilder::put32(b, entries[glyph] + field, value);
    else
        b[entries[glyph] + field] = uint8_t(value);
    return b;
}

TEST(FnmFont, DamagedFilesAreFatalAndNameTheFile) {
    const DamageCase cases[] = {
        {"empty", [] { return std::vector<uint8_t>{}; }, "header cut short"},
        {"89 bytes", [] { return std::vector<uint8_t>(89, 0); }, "header cut short"},
        {"height 0", [] { return withHeader(80, 0); }, "height out of range"},
        {"negative height", [] { return withHeader(80, -3); }, "height out of range"},
        {"height 256", [] { return withHeader(80, 256); }, "height out of range"},
        {"negative maximum width", [] { return withHeader(82, -1); }, "maximum glyph width out of range"},
        {"maximum width 256", [] { return withHeader(82, 256); }, "maximum glyph width out of range"},
        {"more entries than the file holds", [] { return withHeader(74, 10); },
         "glyph table outside the file"},
        {"65535 entries", [] { return withHeader(74, 0xFFFF); }, "glyph table outside the file"},
        {"negative table skip",
         [] {
             std::vector<uint8_t> b = smallFont().build();
             // The skip counts from the end of the header at byte 90, so -7 would put the table at
             // byte 83, inside the header.
             FnmBuilder::put32(b, 86, -7);
             return b;
         },
         "glyph table outside the file"},
        {"table skip past the end",
         [] {
             std::vector<uint8_t> b = smallFont().build();
             // Adding the header size to this skip exceeds the signed 32-bit range, so the bounds
             // check has to reject it without being misled by a wrapped sum.
             FnmBuilder::put32(b, 86, 0x7FFFFFFF);
             return b;
         },
         "glyph table outside the file"},
        {"glyph wider than the header's maximum", [] { return withEntryField(2, 2, 10, false); },
         "glyph U+0042 wider than the maximum width"},
        {"negative bitmap offset", [] { return withEntryField(1, 3, -1, true); },
         "glyph U+0041 bitmap outside the file"},
        {"bitmap one byte past the end",
         [] {
             std::vector<uint8_t> b = smallFont().build();
             // the last glyph (the space, 3 bytes) moved one byte further out
             FnmBuilder::put32(b, 90 + 3 * 7 + 3, int32_t(b.size()) - 2);
             return b;
         },
         "glyph U+0020 bitmap outside the file"},
        {"huge bitmap offset", [] { return withEntryField(2, 3, 0x7FFFFFF0, true); },
         "glyph U+0042 bitmap outside the file"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new font for each case keeps a failed load from influencing the next one.
        FnmFont font;
        EXPECT_FATAL(font.loadBytes(c.make(), "Fonts\\bad.fnm"),
                     std::string("Invalid FNM font in Fonts\\bad.fnm: ") + c.reason);
    }
}

TEST(FnmFont, EdgesOfTheChecksStillLoad) {
    // A bitmap that ends exactly at the end of the file, and a zero-width glyph whose offset points
    // nowhere (it has no bytes to read).
    FnmBuilder f = smallFont();
    f.glyphs.push_back({u'z', 0, {}});
    std::vector<size_t> entries;
    std::vector<uint8_t> b = f.build(&entries);
    // The offset is negative, which is fatal for a glyph with ink. With width 0 there are no bytes
    // to fetch, so the load must accept it.
    FnmBuilder::put32(b, entries.back() + 3, -100);
    // Changed only after b was built, so two different files are tested: b with the stray offset,
    // and a second one with 5 bytes between the header and the table.
    f.tableSkip = 5;
    EXPECT_NO_FATAL(loadFont(b));
    EXPECT_NO_FATAL(loadFont(f.build()));
    // Width 0 plus one pixel of spacing gives an advance of 1.
    EXPECT_EQ(loadFont(f.build())->measure(u"z"), (Size{1, 3}));
}

// An unrotated 16-bit painter that counts the point lists it is given.
class CountingPainter : public SoftwarePainter16 {
public:
    // Records the call and then passes it on, so a test can check the number of lists and the
    // resulting pixels in the same drawing.
    void drawPoints(int count, const ColoredPoint* points, int mode) override {
        ++calls;
        modes.push_back(mode);
        SoftwarePainter16::drawPoints(count, points, mode);
    }
    int calls = 0;
    std::vector<int> modes;
};

struct Canvas {
    // The surface gets its format before the painter is attached to it. The colour is white so
    // that ink is never zero, which is how picture tells lit pixels from untouched ones.
    explicit Canvas(Size size) {
        surface = makeRef<ISurfaceSoft>();
        surface->setFormat(size, 16);
        painter = makeRef<CountingPainter>();
        painter->setSurface(surface);
        painter->setColor(0xFFFFFFFF);
    }
    WORD pixel(int x, int y) const {
        SurfaceDescriptor d = surface->describe();
        // The pitch is the length of a row in bytes, so the row is found on a byte pointer before
        // the cast to 16-bit pixels.
        return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(d.bits) + y * d.pitch)[x];
    }
    // '#' for a lit pixel, '.' for an untouched one, row by row.
    std::string picture(int x0, int y0, int w, int h) const {
        // The requested area must lie within the surface, because pixel reads the memory without
        // checking its coordinates.
        std::string out;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x)
                out += pixel(x, y) ? '#' : '.';
            out += '\n';
        }
        return out;
    }
    CountedRef<ISurfaceSoft> surface;
    CountedRef<CountingPainter> painter;
};

TEST(FnmFont, DrawsInkBitsInTheCurrentColourOneListPerVisibleGlyph) {
    CountedRef<FnmFont> font = loadFont(smallFont().build());
    Canvas canvas({24, 4});
    // The pen starts at x = 1 and moves by 3, 10, 3 and 4: B starts at 4, the space at 14, the
    // missing character at 17 and the second A at 21. The surface is 24 wide, so nothing is cut
    // off.
    font->draw(*canvas.painter, {1, 1}, u"AB ?A");
    EXPECT_EQ(canvas.picture(0, 0, 24, 4), "........................\n"
                                           ".#..#................#..\n"
                                           "..#.........#.........#.\n"
                                           ".##.#########........##.\n");
    EXPECT_EQ(canvas.pixel(1, 1), 0xFFFF);
    EXPECT_EQ(canvas.painter->calls, 3) << "no call for the blank space or the missing character";
    EXPECT_EQ(canvas.painter->modes, (std::vector<int>{kPointsCurrent, kPointsCurrent, kPointsCurrent}));
}

TEST(FnmFont, EmptyTextDrawsNothingAndClippedTextIsSafe) {
    CountedRef<FnmFont> font = loadFont(smallFont().build());
    Canvas canvas({8, 3});
    font->draw(*canvas.painter, {0, 0}, u"");
    EXPECT_EQ(canvas.painter->calls, 0);
    // Only the bottom row of each B reaches y = 0. The first B covers x = -5 to 3 and shows 4
    // pixels, column 4 is its spacing, and the second starts at 5.
    font->draw(*canvas.painter, {-5, -2}, u"BBBB");
    // Here only the top row of the first B is on the surface, and its single ink pixel falls on x
    // = 6.
    font->draw(*canvas.painter, {6, 2}, u"BBBB");
    EXPECT_EQ(canvas.picture(0, 0, 8, 3), "####.###\n"
                                          "........\n"
                                          "......#.\n");
}

// The fonts that tools/fnm compiles from the free sans font for these tests.
std::vector<uint8_t> compiledFontBytes(const char* file) {
    // The build folder comes from the environment; without the variable the fonts are looked for
    // under the current folder.
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    std::string path = std::string(dir ? dir : ".") + "/test-fonts/" + file;
    std::ifstream in(path, std::ios::binary);
    // ASSERT_TRUE cannot be used in a function that returns a value. A missing file is reported
    // here and gives an empty vector, which loadFont then rejects as a header cut short.
    EXPECT_TRUE(in) << path;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(CompiledFont, LoadsTheWholeCodePageAndMeasuresKnownStrings) {
    CountedRef<FnmFont> normal = loadFont(compiledFontBytes("default.fnm"));
    CountedRef<FnmFont> small = loadFont(compiledFontBytes("small.fnm"));
    EXPECT_EQ(normal->height(), 14);
    EXPECT_EQ(small->height(), 10);
    for (FnmFont* font : {normal.get(), small.get()}) {
        EXPECT_EQ(font->glyphCount(), 218);
        for (char16_t c : {u'A', u'z', u'\u20AC', u'\u00E9', u'\u0178'})
            EXPECT_TRUE(font->hasGlyph(c)) << int(c);
        EXPECT_EQ(font->spacing(), 0);
        // This character is in neither font, so its width must be the missing advance.
        EXPECT_EQ(font->measure(u"\u4E00").w, font->missingAdvance());
        EXPECT_EQ(font->measure(u" ").w, font->missingAdvance());
        // With a spacing of 0 the text width has to be the plain sum of the advances. A difference
        // would mean that measure and charAdvance disagree.
        int sum = 0;
        for (char16_t c : std::u16string(u"Hello, World"))
            sum += font->charAdvance(c);
        EXPECT_EQ(font->measure(u"Hello, World"), (Size{sum, font->height()}));
    }
    EXPECT_LT(small->measure(u"Hello, World").w, normal->measure(u"Hello, World").w);
    EXPECT_GT(normal->measure(u"WWW").w, normal->measure(u"iii").w) << "proportional widths";
}

// Rows and columns of a drawn picture that hold ink.
struct Ink {
    // -1 stands for no ink found, so a blank picture leaves all four fields at -1.
    int top = -1, bottom = -1, left = -1, right = -1;
};

Ink inkOf(const Canvas& canvas, Size size) {
    Ink ink;
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x)
            if (canvas.pixel(x, y)) {
                // Rows are visited from top to bottom, so the first hit fixes the top and the
                // latest hit is the bottom. Columns start again in every row and need a minimum
                // and a maximum instead.
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
                // The first hit has to replace -1 outright, since a minimum with -1 would keep it.
                // The maximum for the right edge needs no such case.
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

TEST(CompiledFont, GlyphsDrawAsCrispShapes) {
    CountedRef<FnmFont> font = loadFont(compiledFontBytes("default.fnm"));
    const Size area{24, 14};

    Canvas h(area);
    font->draw(*h.painter, {0, 0}, u"H");
    Ink hInk = inkOf(h, area);
    // Stops the test on a blank picture, because the loops below would otherwise read pixels at
    // column -1.
    ASSERT_GE(hInk.top, 0);
    EXPECT_GE(hInk.bottom - hInk.top + 1, 8) << h.picture(0, 0, 24, 14);
    EXPECT_LT(hInk.right, font->charAdvance(u'H')) << "ink stays inside the advance";
    // Two solid stems at the outer ink columns, joined by one solid bar.
    for (int y = hInk.top; y <= hInk.bottom; ++y) {
        EXPECT_TRUE(h.pixel(hInk.left, y) && h.pixel(hInk.right, y)) << h.picture(0, 0, 24, 14);
    }
    int bars = 0;
    // A row counts as a bar only if every column between the stems is lit. Exactly one such row
    // means a crossbar one pixel thick, with no second row filled by mistake.
    for (int y = hInk.top; y <= hInk.bottom; ++y) {
        bool solid = true;
        for (int x = hInk.left; x <= hInk.right; ++x)
            solid = solid && h.pixel(x, y);
        bars += solid;
    }
    EXPECT_EQ(bars, 1) << h.picture(0, 0, 24, 14);

    // A full stop sits on the H's baseline; a hyphen lies between the H's top and bottom.
    Canvas dot(area);
    // Each glyph gets its own canvas, as inkOf would otherwise merge its extent with that of the
    // H.
    font->draw(*dot.painter, {0, 0}, u".");
    EXPECT_EQ(inkOf(dot, area).bottom, hInk.bottom);
    Canvas hyphen(area);
    font->draw(*hyphen.painter, {0, 0}, u"-");
    Ink hyphenInk = inkOf(hyphen, area);
    EXPECT_GT(hyphenInk.top, hInk.top);
    EXPECT_LT(hyphenInk.bottom, hInk.bottom);
    // "g" descends below the baseline, "É" rises above the capitals.
    Canvas g(area);
    font->draw(*g.painter, {0, 0}, u"g");
    EXPECT_GT(inkOf(g, area).bottom, hInk.bottom);
    Canvas e(area);
    font->draw(*e.painter, {0, 0}, u"\u00C9");
    EXPECT_LT(inkOf(e, area).top, hInk.top);

    // A second glyph starts exactly one advance further on.
    Canvas two(area);
    font->draw(*two.painter, {0, 0}, u"HH");
    Ink twoInk = inkOf(two, area);
    // Both letters have to fit in the 24 columns, or clipping would move the right edge.
    EXPECT_EQ(twoInk.right, hInk.right + font->charAdvance(u'H'));
}

// The landscape picture of a 240 x 320 portrait 5-6-5 screen as 8-bit RGB.
std::vector<uint8_t> landscapeRgb(OffscreenRenderer& renderer) {
    // Output rows run over the device width and output columns over the device height, read from
    // the last device row upwards. A 240 x 320 screen thus gives 320 x 240 pixels of three bytes.
    SurfaceDescriptor d = renderer.screen()->describe();
    std::vector<uint8_t> rgb;
    for (int y = 0; y < d.width; ++y)
        for (int x = 0; x < d.height; ++x) {
            WORD p = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(d.bits) +
                                                   (d.height - 1 - x) * d.pitch)[y];
            // The channels are only shifted up and their low bits stay zero, so full white comes
            // out as F8 FC F8, not FF FF FF. The count of white pixels in the sample sheet test
            // relies on this.
            rgb.push_back(uint8_t((p >> 11) << 3));
            rgb.push_back(uint8_t(((p >> 5) & 0x3F) << 2));
            rgb.push_back(uint8_t((p & 0x1F) << 3));
        }
    return rgb;
}

class SampleSheet : public Drawable {
public:
    SampleSheet(CountedRef<FnmFont> normal, CountedRef<FnmFont> small) : m_normal(normal), m_small(small) {}
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(0xFF182030);
        // The background is filled first, since the text is drawn as single points and leaves the
        // pixels between them as they were.
        painter->fillRect({0, 0, 320, 240});
        int y = 4;
        for (FnmFont* font : {m_normal.get(), m_small.get()}) {
            const DWORD colours[] = {0xFFFFFFFF, 0xFFFFD040, 0xFF80E0FF, 0xFFA0FFA0};
            const char16_t* lines[] = {
                u"The quick brown fox jumps over the lazy dog.",
                u"0123456789 +-*/=<>()[]{} !?.,;:'\"@#%&",
                (u"\u00C7a, d\u00E9j\u00E0 vu \u2014 12 \u20AC \u2022 \u0152uvre \u00ABna\u00EFve\u00BB "
                 u"\u00DF\u00F1\u00C5"),
                u"Gold: 1500   Week 3 of Peasants   Leadership 200",
            };
            for (int i = 0; i < 4; ++i) {
                painter->setColor(colours[i]);
                font->draw(*painter, {6, y}, lines[i]);
                // With heights 14 and 10 the lines take 4 * 16 and 4 * 12 pixels. Adding the gap
                // of 8 after each font, y goes from 4 to 76 and then to 132, so the box below ends
                // at 172, within the 240 rows.
                y += font->height() + 2;
            }
            y += 8;
        }
        painter->setColor(0xFF405060);
        painter->drawRect({2, y, 316, 40});
        painter->setColor(0xFFFFFFFF);
        // Each code is also the text drawn, so the picture shows which corner or centre it stands
        // for.
        for (const char* code : {"LT", "CC", "RB"})
            drawTextJustified(toWide(code), {2, y, 316, 40}, code, m_small.get());
    }

private:
    CountedRef<FnmFont> m_normal;
    CountedRef<FnmFont> m_small;
};

// Draws a few lines in both compiled fonts on the landscape screen and keeps the picture as
// font-sample.png in the build folder, for a person to look at.
TEST(CompiledFont, SampleSheetIsDrawnAndSaved) {
    OffscreenRenderer renderer({240, 320}, 16);
    CountedRef<FnmFont> normal = loadFont(compiledFontBytes("default.fnm"));
    CountedRef<FnmFont> small = loadFont(compiledFontBytes("small.fnm"));
    renderFrame(CountedRef<Drawable>(new SampleSheet(normal, small)));
    std::vector<uint8_t> rgb = landscapeRgb(renderer);
    size_t lit = 0;
    // Looks for the exact value that white has after the conversion. The dark background and the
    // other text colours cannot match it.
    for (size_t i = 0; i < rgb.size(); i += 3)
        lit += rgb[i] == 0xF8 && rgb[i + 1] == 0xFC && rgb[i + 2] == 0xF8;
    EXPECT_GT(lit, 500u) << "white text pixels";
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    // The size passed here must agree with the data: 320 * 240 * 3 = 230400 bytes.
    EXPECT_TRUE(platform::writePng(std::string(dir ? dir : ".") + "/font-sample.png", 320, 240, rgb));
}

} // namespace
