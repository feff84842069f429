// Painters: colour conversions, clipped primitives, point lists, and rotated against unrotated drawing.
#include <gtest/gtest.h>

#include <functional>

#include "SurfaceTestSupport.h"
#include "engine/graphics/RotatedPainter.h"
#include "tests/support/FatalCatcher.h"

namespace {

TEST(Painter, ColourConversions) {
    SoftwarePainter15 p15;
    SoftwarePainter16 p16;
    SoftwarePainter24 p24;
    // One conversion in both directions; back differs from argb where the format drops bits. In 15
    // bits 0x123456 keeps 0x12 >> 3 = 2, 0x34 >> 3 = 6 and 0x56 >> 3 = 10, which return as 10, 30
    // and 50 hex. The 15-bit form sets the top bit, and both smaller formats return full alpha
    // whatever was given. The 24-bit form changes nothing.
    struct Case {
        const Painter& painter;
        DWORD argb, native, back;
    } cases[] = {
        {p15, 0xFF000000, 0x8000, 0xFF000000},
        {p15, 0xFFFFFFFF, 0xFFFF, 0xFFF8F8F8},
        {p15, 0x00123456, 0x8000 | 2 << 10 | 6 << 5 | 10, 0xFF103050},
        {p16, 0x0000FF00, 0x07E0, 0xFF00FC00},
        {p16, 0x00FF0000, 0xF800, 0xFFF80000},
        {p16, 0x12FFFFFF, 0xFFFF, 0xFFF8FCF8},
        {p24, 0x00123456, 0x00123456, 0x00123456},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.painter.toNative(c.argb), c.native) << std::hex << c.argb;
        EXPECT_EQ(c.painter.fromNative(c.native), c.back) << std::hex << c.native;
    }
}

TEST(Painter, SetColorAndNativeColorKeepBothForms) {
    SoftwarePainter16 p;
    p.setColor(0xFF00FF00);
    EXPECT_EQ(p.nativeColor(), 0x07E0u);
    // Setting the native form must also update the ARGB form, here red 31 << 3 = F8 with full
    // alpha.
    p.setNativeColor(0xF800);
    EXPECT_EQ(p.color(), 0xFFF80000u);
}

// A 16-bit unrotated painter on a 10 x 6 surface.
struct Canvas {
    // The members are initialised in the order they are declared, so surface has to stay ahead of
    // painter, which is created from it.
    Canvas() : surface(makeSoftSurface(10, 6, 16)), painter(createSoftwarePainter(surface)) {
        // Any value but zero would do, as picture only separates zero from non-zero pixels.
        painter->setNativeColor(1);
    }
    // The pixels set to 1 as a picture, one string per row.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < 6; ++y) {
            std::string row;
            for (int x = 0; x < 10; ++x)
                row += pixelAt(*surface, x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    CountedRef<ISurfaceSoft> surface;
    CountedRef<Painter> painter;
};

TEST(Painter, PrimitivesAreClipped) {
    // The line calls take the fixed coordinate in the middle and include both ends: hLine(-4, 1,
    // 2) lights x = 0 to 2 in row 1. A line whose end lies before its start draws nothing; the
    // ends are not swapped.
    struct Case {
        const char* what;
        std::function<void(Painter&)> draw;
        std::vector<std::string> expected;
    } cases[] = {
        {"hLine across the left edge",
         [](Painter& p) { p.hLine(-4, 1, 2); },
         {"..........", "###.......", "..........", "..........", "..........", ".........."}},
        {"reversed hLine",
         [](Painter& p) { p.hLine(5, 1, 2); },
         {"..........", "..........", "..........", "..........", "..........", ".........."}},
        {"hLine below",
         [](Painter& p) { p.hLine(0, 6, 9); },
         {"..........", "..........", "..........", "..........", "..........", ".........."}},
        {"vLine past the bottom",
         [](Painter& p) { p.vLine(9, 3, 40); },
         {"..........", "..........", "..........", ".........#", ".........#", ".........#"}},
        {"fillRect over the corner",
         [](Painter& p) {
             // Columns 7 to 11 and rows -2 to 1 are asked for; columns 7 to 9 and rows 0 and 1
             // remain.
             p.fillRect({7, -2, 5, 4});
         },
         {".......###", ".......###", "..........", "..........", "..........", ".........."}},
        {"drawRect outline",
         [](Painter& p) {
             // Width and height count pixels, so the outline covers columns 1 to 4 and rows 1 to
             // 3, and its inside stays untouched.
             p.drawRect({1, 1, 4, 3});
         },
         {"..........", ".####.....", ".#..#.....", ".####.....", "..........", ".........."}},
        {"putPixel outside",
         [](Painter& p) {
             // x = 10 is the first column past the width, and only the last of the three points is
             // on the surface.
             p.putPixel({10, 0}), p.putPixel({-1, 0}), p.putPixel({0, 0});
         },
         {"#.........", "..........", "..........", "..........", "..........", ".........."}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        c.draw(*canvas.painter);
        EXPECT_EQ(canvas.picture(), c.expected) << c.what;
    }
}

// Counts the spans a painter writes.
class CountingPainter : public SoftwarePainter16 {
public:
    // Every span is counted before it is written, which shows repeated writes to a pixel that the
    // finished picture cannot show.
    void fillSpan(BYTE* address, DWORD native, int count) override {
        ++spans;
        SoftwarePainter16::fillSpan(address, native, count);
    }
    int spans = 0;
};

TEST(Painter, OnePixelRectangleIsSetFourTimes) {
    CountedRef<CountingPainter> p(new CountingPainter);
    p->setSurface(makeSoftSurface(4, 4, 16));
    // All four sides fall on the same pixel and each is written as its own span.
    p->drawRect({2, 2, 1, 1});
    EXPECT_EQ(p->spans, 4);
}

TEST(Painter, PointListModes) {
    auto surface = makeSoftSurface(4, 1, 16);
    CountedRef<Painter> p = createSoftwarePainter(surface);
    // In ARGB mode each point brings its own colour, which is converted for the surface and
    // becomes the painter's current colour.
    ColoredPoint points[] = {{0, 0, 0xFFFF0000}, {1, 0, 0xFF0000FF}};
    p->drawPoints(2, points, kPointsArgb);
    EXPECT_EQ(pixelAt(*surface, 0, 0), 0xF800u);
    EXPECT_EQ(pixelAt(*surface, 1, 0), 0x001Fu);
    EXPECT_EQ(p->color(), 0xFF0000FFu) << "the last point's colour stays";

    // Native values go to the surface unconverted, so 0x1234 must arrive bit for bit.
    ColoredPoint native[] = {{2, 0, 0x1234}};
    p->drawPoints(1, native, kPointsNative);
    EXPECT_EQ(pixelAt(*surface, 2, 0), 0x1234u);
    EXPECT_EQ(p->nativeColor(), 0x1234u);

    p->setNativeColor(0x0F0F);
    // The white in this point must have no effect, because this mode draws with the colour set
    // before.
    ColoredPoint ignored[] = {{3, 0, 0xFFFFFFFF}};
    p->drawPoints(1, ignored, kPointsCurrent);
    EXPECT_EQ(pixelAt(*surface, 3, 0), 0x0F0Fu);
    EXPECT_EQ(p->nativeColor(), 0x0F0Fu) << "mode 2 keeps the current colour";

    // An unknown mode draws nothing: pixel (0, 0) keeps its red and does not take the current
    // 0x0F0F. A count of 0 is accepted and also draws nothing.
    p->drawPoints(1, points, 3);
    p->drawPoints(0, points, kPointsArgb);
    EXPECT_EQ(pixelAt(*surface, 0, 0), 0xF800u);
}

// The same logical drawing through a rotated painter on a portrait surface and an unrotated one on a
// landscape surface: logical (x, y) must be device row H - 1 - x, column y.
TEST(RotatedPainter, MatchesUnrotatedDrawingTurnedIntoPortrait) {
    // The sides differ, so a mix-up of width and height or of the two axes cannot go unnoticed.
    const int logicalW = 13, logicalH = 7;
    // The shapes cross all four edges between them, and the pixel at x = 13 is just past the right
    // one, so clipping is compared along with placement.
    auto drawing = [](Painter& p) {
        p.setColor(0xFFFF8000);
        p.fillRect({-3, 2, 6, 9});
        p.setColor(0xFF00FF80);
        p.hLine(-10, 0, 5);
        p.vLine(12, -4, 3);
        p.drawRect({4, 1, 7, 5});
        p.putPixel({8, 3});
        p.putPixel({13, 3});
        ColoredPoint points[] = {{6, 6, 0xFF102030}, {0, 0, 0xFFFFFFFF}};
        p.drawPoints(2, points, kPointsArgb);
    };
    for (int bits : {15, 16, 24}) {
        auto landscape = makeSoftSurface(logicalW, logicalH, bits);
        // Width and height change places, since the rotated painter takes logical coordinates and
        // turns them onto the portrait surface.
        auto portrait = makeSoftSurface(logicalH, logicalW, bits);
        CountedRef<Painter> plain = createSoftwarePainter(landscape);
        CountedRef<Painter> rotated = createRotatedPainter(portrait);
        drawing(*plain);
        drawing(*rotated);
        // Every pixel is compared, including those that should stay empty, so stray writes fail as
        // well.
        for (int y = 0; y < logicalH; ++y)
            for (int x = 0; x < logicalW; ++x)
                ASSERT_EQ(pixelAt(*portrait, y, logicalW - 1 - x), pixelAt(*landscape, x, y))
                    << bits << " bits, logical " << x << "," << y;
    }
}

TEST(RotatedPainter, LogicalCornersOnTheDevice) {
    auto portrait = makeSoftSurface(240, 320, 16);
    CountedRef<Painter> p = createRotatedPainter(portrait);
    p->setNativeColor(0xABCD);
    p->putPixel({0, 0});
    p->putPixel({319, 239});
    // Logical (0, 0) is column 0 of row 319 - 0, and (319, 239) is column 239 of row 319 - 319 =
    // 0.
    EXPECT_EQ(pixelAt(*portrait, 0, 319), 0xABCDu);
    EXPECT_EQ(pixelAt(*portrait, 239, 0), 0xABCDu);
    // Without clipping, x = 320 would mean device row -1 and y = 240 a column past the end of the
    // row.
    p->putPixel({320, 0});
    p->putPixel({0, 240});
    EXPECT_EQ(pixelAt(*portrait, 0, 0), 0u);

    p->setNativeColor(1);
    // A logical horizontal line runs along one device column: y = 5 selects column 5, and x = 0 to
    // 5 are rows 319 down to 314.
    p->hLine(-10, 5, 5);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixelAt(*portrait, 5, 319 - x), x <= 5 ? 1u : 0u) << x;
}

TEST(Painter, FactoriesRejectOtherDepths) {
    // 32 bits is a depth a surface can have but neither factory has a painter for. Each factory
    // has its own wording, so both messages are checked in full.
    auto surface = makeSoftSurface(2, 2, 32);
    EXPECT_FATAL(createSoftwarePainter(surface),
                 "Can't create software painter for surface with 32 bit/pixel");
    EXPECT_FATAL(createRotatedPainter(surface), "Cant create painter for 32 bit/pix");
    EXPECT_EQ(createRotatedPainter(makeSoftSurface(2, 2, 15))->bitsPerPixel(), 15);
    EXPECT_EQ(createSoftwarePainter(makeSoftSurface(2, 2, 24))->bitsPerPixel(), 24);
}

// A font that records what the painter asks of it.
class RecordingFont : public Font {
public:
    // The width is 5 per character and the height is fixed, so the result can come only from this
    // font: four characters give 20 x 9.
    Size measure(const WideString& text) override { return {static_cast<int>(text.size()) * 5, 9}; }
    void draw(Painter& painter, Point p, const WideString& text) override {
        drawnAt = p;
        drawnText = text;
        // The pixel takes the painter's current colour, which shows that the font was handed the
        // painter that drawText was called on.
        painter.putPixel(p);
    }
    int charAdvance(char16_t) override { return 5; }
    int height() override { return 9; }
    Point drawnAt;
    WideString drawnText;
};

TEST(Painter, TextGoesThroughTheFont) {
    auto surface = makeSoftSurface(4, 4, 16);
    CountedRef<Painter> p = createSoftwarePainter(surface);
    CountedRef<RecordingFont> font(new RecordingFont);
    // The font must be set before drawText and measureText, which pass the work on to it.
    p->setFont(font);
    p->setNativeColor(7);
    p->drawText({1, 2}, u"abc");
    EXPECT_EQ(font->drawnAt, (Point{1, 2}));
    EXPECT_EQ(font->drawnText, u"abc");
    EXPECT_EQ(pixelAt(*surface, 1, 2), 7u);
    EXPECT_EQ(p->measureText(u"abcd"), (Size{20, 9}));
}

} // namespace
