// Sprite blitters: encode -> draw round trips for every kind, depth and mode, clipping, blending, culling.
#include <gtest/gtest.h>

#include <vector>

#include "SurfaceTestSupport.h"
#include "engine/graphics/RleSprite.h"

namespace {

// A small deterministic generator for test pictures.
struct Lcg {
    // The whole sequence follows from this seed, so a failing picture can be made again exactly.
    DWORD state;
    DWORD next() {
        // The unsigned product wraps around, which serves as the modulus of the generator.
        state = state * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after very few steps, so eight are dropped
        // before callers take small remainders.
        return state >> 8;
    }
};

// A source picture with runs, literals and (for 32 bits) every alpha class and its borders.
CountedRef<ISurfaceSoft> makePicture(int w, int h, int bits, DWORD seed) {
    // Black is in the palette because the screen kind leaves the background alone there. The
    // alphas sit on both sides of the two borders, 15 and 16 for transparent, 239 and 240 for
    // opaque.
    static const DWORD palette[] = {0x000000, 0xFFFFFF, 0xF81C07, 0x12E4A9, 0x7F7F7F, 0x0000F8, 0x35A6C2};
    static const BYTE alphas[] = {0, 15, 16, 100, 239, 240, 255, 255};
    auto s = makeSoftSurface(w, h, bits);
    Lcg rng{seed};
    DWORD value = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Keep the previous value now and then, so runs appear.
            if (x == 0 || rng.next() % 3 != 0) {
                // Each row starts with a fresh value, and later pixels keep the one before them
                // about one time in three.
                value = palette[rng.next() % 7];
                // Only 32-bit pictures carry an alpha byte; the other depths get the bare colour.
                if (bits == 32)
                    value |= static_cast<DWORD>(alphas[rng.next() % 8]) << 24;
            }
            setPixelAt(*s, x, y, value);
        }
    }
    return s;
}

DWORD backgroundAt(int x, int y, int bits) {
    // The value depends on both coordinates, so a pixel that was shifted or taken from another row
    // is noticed. At (1, 0) it is 0x9E37 + 0x1234 = 0xB06B, which the 15-bit mask turns into
    // 0x306B.
    DWORD v = (x * 0x9E37 + y * 0x7F4A + 0x1234) & 0xFFFFFF;
    return bits == 24 ? v : v & (bits == 15 ? 0x7FFF : 0xFFFF);
}

// What the format promises for one source pixel over the background pixel `d` of the target depth.
DWORD expectedPixel(DWORD argb, int kind, DWORD d, int bits) {
    // The alpha byte counts for the alpha kind only; the others treat their pixels as opaque, even
    // when built from 32 bits.
    int a8 = kind == kSpriteAlpha ? static_cast<int>(argb >> 24) : 255;
    int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    int r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
    // Black is judged after the cut to 5-6-5, so a nearly black 0x070307 leaves the background
    // alone too.
    if (kind == kSpriteScreen && r5 == 0 && g6 == 0 && b5 == 0)
        return d;
    if (kind == kSpriteAlpha && a8 < 16)
        return d;
    // Destination channels as 8-bit values (blue, green, red) and the way back into the target.
    int dc[3];
    // Channels are widened by filling the low bits with zeros, so a full five-bit channel counts
    // as 248 and not 255. Blending has to start from the same numbers or the rounding will differ.
    if (bits == 16) {
        dc[0] = (d & 0x1F) * 8, dc[1] = ((d >> 5) & 0x3F) * 4, dc[2] = (d >> 11) * 8;
    } else if (bits == 15) {
        dc[0] = (d & 0x1F) * 8, dc[1] = ((d >> 5) & 0x1F) * 8, dc[2] = ((d >> 10) & 0x1F) * 8;
    } else {
        dc[0] = d & 0xFF, dc[1] = (d >> 8) & 0xFF, dc[2] = (d >> 16) & 0xFF;
    }
    int out[3];
    if (kind == kSpriteScreen) {
        // At 15 bits green also loses its sixth bit. As an example, blue 0x30 under a full blue
        // source gives 48 + 248 - 48 * 248 / 255 = 250, with the division rounded down.
        int s[3] = {b5 * 8, bits == 15 ? (g6 >> 1) * 8 : g6 * 4, r5 * 8};
        for (int i = 0; i < 3; ++i)
            out[i] = dc[i] + s[i] - dc[i] * s[i] / 255;
    } else if (a8 < 240 && kind == kSpriteAlpha) {
        // Blended pixels keep four bits of alpha and of each colour channel, and 17 spreads 0 to
        // 15 over 0 to 255. Alpha 100 becomes 6 and then 102.
        int a = (a8 >> 4) * 17;
        int c[3] = {(b >> 4) * 17, (g >> 4) * 17, (r >> 4) * 17};
        for (int i = 0; i < 3; ++i)
            out[i] = (c[i] * a + dc[i] * (255 - a)) / 255;
    } else {
        // From alpha 240 upwards the pixel is copied without blending and keeps the finer 5-6-5
        // colour instead of four bits a channel.
        out[0] = b5 * 8, out[1] = bits == 15 ? (g6 >> 1) * 8 : g6 * 4, out[2] = r5 * 8;
    }
    if (bits == 16)
        return (out[2] >> 3) << 11 | (out[1] >> 2) << 5 | (out[0] >> 3);
    if (bits == 15)
        return (out[2] >> 3) << 10 | (out[1] >> 3) << 5 | (out[0] >> 3);
    return out[2] << 16 | out[1] << 8 | out[0];
}

struct RoundTrip {
    int kind;
    int sourceBits;
};

// Where source pixel (c, r) of a w x h sprite with box {by, bh} lands when drawn at (px, py).
Point landing(int c, int r, int w, int by, int bh, Point p, int mode) {
    // Columns are mirrored over the full picture width, so a box that is not centred moves: at
    // width 13, column 0 lands on column 12.
    int x = mode == kDrawMirrorColumns ? p.x + w - 1 - c : p.x + c;
    // Rows are mirrored inside the box, which therefore stays where it is. With a box of three
    // rows from row 2, row 2 lands on row 4 and row 3 stays.
    int y = mode == kDrawMirrorRows ? p.y + 2 * by + bh - 1 - r : p.y + r;
    return {x, y};
}

TEST(Blitter, EncodeDrawRoundTripsForEveryKindDepthAndMode) {
    // The screen kind is built from both depths, to show that the alpha byte of a 32-bit source
    // has no influence on it.
    const RoundTrip trips[] = {
        {kSpritePlain, 24}, {kSpriteAlpha, 32}, {kSpriteScreen, 24}, {kSpriteScreen, 32}};
    const int w = 13, h = 11, tw = 22, th = 18;
    // Inside, overhanging two edges, far out, and overhanging each edge by exactly one column or row.
    const Point positions[] = {{4, 3},  {-3, -2}, {12, 9},         {-12, 14},
                               {-1, 3}, {4, -1},  {tw - w + 1, 3}, {4, th - h + 1}};
    for (const RoundTrip& trip : trips) {
        auto source = makePicture(w, h, trip.sourceBits, 77u + trip.kind);
        CountedRef<RleSprite> sprite(new RleSprite);
        sprite->build(*source, trip.kind);
        Rect box = sprite->getBounds();
        for (int bits : {15, 16, 24}) {
            for (int mode : {kDrawNormal, kDrawMirrorColumns, kDrawMirrorRows}) {
                for (Point p : positions) {
                    // draw() is given no target; the pixels arrive on the TestScreen made just
                    // before. A new one for each case keeps earlier drawing out of the result.
                    TestScreen screen(tw, th, bits);
                    for (int y = 0; y < th; ++y)
                        for (int x = 0; x < tw; ++x)
                            setPixelAt(screen.screen(), x, y, backgroundAt(x, y, bits));
                    sprite->draw(p, mode);
                    // The expected picture is worked out pixel by pixel from the source and never
                    // looks at the encoded sprite, so a mistake in the encoder shows as well as
                    // one in the blitter.
                    std::vector<DWORD> expected(tw * th);
                    for (int y = 0; y < th; ++y)
                        for (int x = 0; x < tw; ++x)
                            expected[y * tw + x] = backgroundAt(x, y, bits);
                    for (int r = 0; r < h; ++r) {
                        for (int c = 0; c < w; ++c) {
                            Point at = landing(c, r, w, box.y, box.h, p, mode);
                            // Pixels past an edge are left out, not wrapped. The sprite has to
                            // clip itself to the same set.
                            if (at.x < 0 || at.y < 0 || at.x >= tw || at.y >= th)
                                continue;
                            DWORD& e = expected[at.y * tw + at.x];
                            // The entry still holds the background when it is passed in, because
                            // no two source pixels land on the same spot.
                            e = expectedPixel(pixelAt(*source, c, r), trip.kind, e, bits);
                        }
                    }
                    // The whole surface is compared, so drawing outside the sprite fails as well.
                    for (int y = 0; y < th; ++y)
                        for (int x = 0; x < tw; ++x)
                            ASSERT_EQ(pixelAt(screen.screen(), x, y), expected[y * tw + x])
                                << "kind " << trip.kind << "/" << trip.sourceBits << " on " << bits
                                << " bits, mode " << mode << ", at " << p.x << "," << p.y << ": pixel " << x
                                << "," << y;
                }
            }
        }
    }
}

std::vector<BYTE> fileOf(const std::vector<WORD>& words) {
    // The file begins with a four-byte tag, followed by the words with the low byte first, so
    // 0x0010 is stored as 10 00.
    std::vector<BYTE> bytes{'S', '1', '6', 0};
    for (WORD w : words) {
        bytes.push_back(static_cast<BYTE>(w));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    return bytes;
}

CountedRef<RleSprite> spriteOf(const std::vector<WORD>& words) {
    CountedRef<RleSprite> sprite(new RleSprite);
    std::vector<BYTE> bytes = fileOf(words);
    // Going through the loader lets a test write ops that the encoder might not choose itself.
    sprite->loadBytes(bytes.data(), bytes.size(), "test");
    return sprite;
}

TEST(Blitter, ClippedLiteralSkipsItsSourceWords) {
    TestScreen screen(4, 2, 16);
    auto sprite = spriteOf({5, 1, 0, 0, 5, 1, 0, rle::opWord(2, 5), 1, 2, 3, 4, 5, 0x0010});
    // At x = -3 the first three of the five pixels are cut off. The blitter must still step over
    // their words, so column 0 shows 4 and column 1 shows 5.
    sprite->draw({-3, 1}, kDrawNormal);
    EXPECT_EQ(pixelAt(screen.screen(), 0, 1), 4u);
    EXPECT_EQ(pixelAt(screen.screen(), 1, 1), 5u);
    EXPECT_EQ(pixelAt(screen.screen(), 2, 1), 0u);
    // Mirrored, stored column c lands on -3 + 4 - c = 1 - c. Value 1 goes to column 1, value 2 to
    // column 0, and the other three fall off the left edge.
    sprite->draw({-3, 0}, kDrawMirrorColumns);
    EXPECT_EQ(pixelAt(screen.screen(), 0, 0), 2u);
    EXPECT_EQ(pixelAt(screen.screen(), 1, 0), 1u);
}

TEST(Blitter, HighOpCodesAdvanceLikeSkips) {
    TestScreen screen(6, 1, 16);
    // A background of 9 makes a skip that wrote zeros visible.
    fillSurface(screen.screen(), 9);
    // Ops 8, 15 and 11 only move on, by 1, 2 and 1 pixels. The literals 7 and 3 therefore land on
    // columns 3 and 5, with 9 everywhere else.
    auto sprite = spriteOf({6, 1, 0, 0, 6, 1, 0, rle::opWord(8, 1), rle::opWord(15, 2), rle::opWord(2, 1), 7,
                            rle::opWord(11, 1), rle::opWord(4, 1), 3, 0x0010});
    sprite->draw({0, 0}, kDrawNormal);
    std::vector<DWORD> row;
    for (int x = 0; x < 6; ++x)
        row.push_back(pixelAt(screen.screen(), x, 0));
    EXPECT_EQ(row, (std::vector<DWORD>{9, 9, 9, 7, 9, 3}));
}

TEST(Blitter, BlendingEdges) {
    // Each case lists just the op and its data. In the alpha cases the data word is four nibbles,
    // alpha first: 0xF5A3 is alpha 15 with 5, A and 3, which widen to 0x55, 0xAA and 0x33.
    struct Case {
        const char* what;
        int bits;
        std::vector<WORD> ops;
        DWORD background, expected;
    } cases[] = {
        {"alpha 0 keeps the destination", 16, {rle::opWord(3, 1), 0x0FFF}, 0x8A51, 0x8A51},
        {"alpha 15 is the source",
         16,
         {rle::opWord(5, 1), 0xF5A3},
         0xFFFF,
         (0x55 >> 3) << 11 | (0xAA >> 2) << 5 | 0x33 >> 3},
        {"alpha 15 at 15 bits",
         15,
         {rle::opWord(3, 1), 0xF5A3},
         0x7FFF,
         (0x55 >> 3) << 10 | (0xAA >> 3) << 5 | 0x33 >> 3},
        {"alpha 15 at 24 bits", 24, {rle::opWord(3, 1), 0xF5A3}, 0xFFFFFF, 0x55AA33},
        {"screen black keeps the destination", 16, {rle::opWord(7, 1), 0x0000}, 0x1234, 0x1234},
        {"screen white gives white", 16, {rle::opWord(6, 1), 0xFFFF}, 0x1234, 0xFFFF},
        {"screen white at 15 bits", 15, {rle::opWord(7, 1), 0xFFFF}, 0x0421, 0x7FFF},
        {"screen run at 24 bits blends", 24, {rle::opWord(7, 1), 0xFFFF}, 0x102030, 0xF9FDFA},
        {"opaque at 15 bits has no top bit", 15, {rle::opWord(4, 1), 0xFFFF}, 0x8000, 0x7FFF},
    };
    for (const Case& c : cases) {
        TestScreen screen(1, 1, c.bits);
        setPixelAt(screen.screen(), 0, 0, c.background);
        // These seven words describe a 1 x 1 sprite; the case's op comes next, and the closing
        // word after it.
        std::vector<WORD> words{1, 1, 0, 0, 1, 1, 0};
        words.insert(words.end(), c.ops.begin(), c.ops.end());
        words.push_back(0x0010);
        spriteOf(words)->draw({0, 0}, kDrawNormal);
        EXPECT_EQ(pixelAt(screen.screen(), 0, 0), c.expected) << c.what;
    }
}

// The rectangle of pixels that differ from the background.
Rect touched(const ISurface& s, DWORD background) {
    // The rectangle starts empty and grows by one pixel at a time, so an untouched surface gives
    // back Rect{}.
    Rect r;
    Size size = s.getSize();
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x)
            if (pixelAt(s, x, y) != background)
                r.unite({x, y, 1, 1});
    return r;
}

TEST(Blitter, WhatASpriteTouchesIsItsBoundingBox) {
    // Opaque pixels in the corners of an inner box, transparent everywhere else.
    auto source = makeSoftSurface(12, 9, 32);
    // The two opaque pixels span columns 3 to 9 and rows 2 to 7, so 7 x 6 pixels should be
    // touched. The half-transparent one lies inside and must not enlarge that.
    setPixelAt(*source, 3, 2, 0xFF102030);
    setPixelAt(*source, 9, 7, 0xFF302010);
    setPixelAt(*source, 6, 4, 0x80FFFFFF);
    for (int mode : {kDrawNormal, kDrawMirrorColumns, kDrawMirrorRows}) {
        CountedRef<RleSprite> plain(new RleSprite);
        plain->build(*source, kSpriteAlpha);
        TestScreen device(30, 30, 16);
        plain->draw({5, 6}, mode);
        Rect box = plain->getBounds();
        Rect expected{5 + box.x, 6 + box.y, box.w, box.h};
        // Mirrored columns move the box: 5 + 12 - 3 - 7 = 7, which is where column 9 lands.
        // Mirrored rows need no such change because they turn within the box.
        if (mode == kDrawMirrorColumns)
            expected.x = 5 + 12 - box.x - box.w;
        EXPECT_EQ(touched(device.screen(), 0), expected) << "device, mode " << mode;

        // The same through the logical coordinates of a rotated image.
        TestScreen rotatedScreen(30, 40, 16);
        CountedRef<RleSprite> image = rotatedScreen.renderer->createImage();
        image->build(*source, kSpriteAlpha);
        image->draw({7, 3}, mode);
        Rect logical = image->getBounds();
        Rect device2 = touched(rotatedScreen.screen(), 0);
        // Device column c is logical row c; device row r is logical column 39 - r.
        Rect seen{39 - device2.bottom(), device2.x, device2.h, device2.w};
        Rect want{7 + logical.x, 3 + logical.y, logical.w, logical.h};
        // Stored columns are logical rows on the turned screen, so here the mirror shifts y and
        // not x: 3 + 12 - 3 - 7 = 5. The unturned box supplies the numbers.
        if (mode == kDrawMirrorColumns)
            want.y = 3 + 12 - box.x - box.w;
        EXPECT_EQ(seen, want) << "logical, mode " << mode;
    }
}

TEST(Blitter, CullsByTheColumnsActuallyDrawn) {
    // A 100-pixel-wide picture whose box is its first ten columns: mirrored, they land at the far end.
    auto source = makeSoftSurface(100, 1, 24);
    for (int x = 0; x < 10; ++x)
        setPixelAt(*source, x, 0, 0xFFFFFF);
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*source, kSpriteScreen);
    ASSERT_EQ(sprite->getBounds(), (Rect{0, 0, 10, 1}));
    TestScreen screen(20, 1, 16);
    // Column c lands on -95 + 99 - c = 4 - c, so source columns 0 to 4 are visible. A test against
    // the unmirrored box, which ends at column -86, would discard the sprite.
    sprite->draw({-95, 0}, kDrawMirrorColumns);
    EXPECT_EQ(pixelAt(screen.screen(), 0, 0), 0xFFFFu);
    EXPECT_EQ(pixelAt(screen.screen(), 4, 0), 0xFFFFu);
    EXPECT_EQ(pixelAt(screen.screen(), 5, 0), 0u);
    // Unmirrored at the same point it lies wholly left of the surface.
    fillSurface(screen.screen(), 0);
    sprite->draw({-95, 0}, kDrawNormal);
    EXPECT_EQ(touched(screen.screen(), 0), (Rect{}));
}

TEST(Blitter, OutsideTheSurfaceDrawsNothing) {
    auto source = makePicture(5, 5, 24, 3);
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*source, kSpritePlain);
    TestScreen screen(8, 8, 16);
    fillSurface(screen.screen(), 0x5555);
    // The first four points miss the 8 x 8 surface by exactly one pixel: at x = -5, for instance,
    // the last of five columns falls on -1.
    for (Point p : {Point{8, 0}, Point{0, 8}, Point{-5, 0}, Point{0, -5}, Point{100, 100}})
        for (int mode : {kDrawNormal, kDrawMirrorColumns, kDrawMirrorRows})
            sprite->draw(p, mode);
    EXPECT_EQ(touched(screen.screen(), 0x5555), (Rect{}));
    CountedRef<RleSprite> empty(new RleSprite);
    // A sprite that was never built has no ops to read, and drawing it must simply change nothing.
    empty->draw({0, 0}, kDrawNormal);
    EXPECT_EQ(touched(screen.screen(), 0x5555), (Rect{}));
}

TEST(RotatedSprite, LogicalPlacementAndModes) {
    TestScreen screen(240, 320, 16);
    CountedRef<RleSprite> image = screen.renderer->createImage();
    auto source = makeSoftSurface(16, 16, 24);
    fillSurface(*source, 0xFFFFFF);
    image->build(*source, kSpritePlain);
    image->draw({0, 0}, kDrawNormal);
    // The picture covers device rows 319 - 16 = 303 to 318, so row 319 stays empty even at logical
    // x = 0. That one-column offset shows again as x = 1 in the bounds below.
    EXPECT_EQ(touched(screen.screen(), 0), (Rect{0, 303, 16, 16}));

    // A 3 x 2 logical picture (stored 2 wide, 3 high): stored row r is logical column x + 3 - r.
    auto small = makeSoftSurface(2, 3, 24);
    // Only blue is set, shifted up by the three bits that 5-6-5 drops, so the six pixels arrive on
    // the screen as the plain numbers 1 to 6.
    for (int i = 0; i < 6; ++i)
        setPixelAt(*small, i % 2, i / 2, static_cast<DWORD>((i + 1) << 3));
    // The same image is built again, so the new picture must fully replace the 16 x 16 one along
    // with its size and bounds.
    image->build(*small, kSpritePlain);
    EXPECT_EQ(image->getSize(), (Size{3, 2}));
    EXPECT_EQ(image->getBounds(), (Rect{1, 0, 3, 2}));
    // This turns logical coordinates into device ones: y picks the device column, and x counts up
    // from the bottom row.
    auto logicalAt = [&](int x, int y) { return pixelAt(screen.screen(), y, 319 - x); };
    for (int mode : {kDrawNormal, kDrawMirrorRows, kDrawMirrorColumns}) {
        fillSurface(screen.screen(), 0);
        image->draw({10, 20}, mode);
        // In the normal mode stored row 0 lands on logical x = 13 and row 2 on 11; with mirrored
        // rows the two change places.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 2; ++c) {
                DWORD stored = static_cast<DWORD>(r * 2 + c + 1);
                // Mode 2 mirrors left to right on the landscape screen; mode 1 turns upside down.
                int x = 10 + 3 - (mode == kDrawMirrorRows ? 2 - r : r);
                // Mirrored columns swap logical y 20 and 21.
                int y = 20 + (mode == kDrawMirrorColumns ? 1 - c : c);
                EXPECT_EQ(logicalAt(x, y), stored) << "mode " << mode << " stored " << c << "," << r;
            }
        }
    }
}

TEST(RotatedSprite, MirrorModeDefaultsAndCanBeSet) {
    // The mode is global, so the value found here is put back at the end for the tests that run
    // later.
    int before = mirrorDrawMode();
    setMirrorDrawMode(2);
    EXPECT_EQ(mirrorDrawMode(), kDrawMirrorRows);
    setMirrorDrawMode(before);
}

} // namespace

// Literals and runs of every length up to a few blocks, at each start column: the span's pixels take the
// op's values and every pixel around it keeps the background.
TEST(Blitter, SpansOfEveryLengthTouchOnlyTheirPixels) {
    // The longest span, 40 pixels from column 3, ends before column 48, so clipping never plays a
    // part here.
    const int tw = 48;
    for (int bits : {15, 16}) {
        for (bool run : {false, true}) {
            for (int n = 1; n <= 40; ++n) {
                for (int at = 0; at + n <= tw && at < 4; ++at) {
                    std::vector<WORD> words = {
                        WORD(n), 1, 0, 0,
                        WORD(n), 1, 0, rle::opWord(run ? rle::kRun565 : rle::kLiteral565, n)};
                    // A run stores one word for all its pixels, a literal one word for each. The
                    // literal words differ from pixel to pixel, so a repeated or skipped one is
                    // noticed; from k = 31 the product passes 16 bits and is cut, 0x10820 becoming
                    // 0x0820.
                    for (int k = 0; k < (run ? 1 : n); ++k)
                        words.push_back(WORD(0x0841 * (k + 1)));
                    words.push_back(0x0000);
                    words.push_back(0x0010);
                    TestScreen screen(tw, 1, bits);
                    // The top bit of 0x5555 is clear, so the same background value fits both
                    // depths.
                    fillSurface(screen.screen(), 0x5555);
                    spriteOf(words)->draw({at, 0}, kDrawNormal);
                    for (int x = 0; x < tw; ++x) {
                        DWORD want = 0x5555;
                        if (x >= at && x < at + n) {
                            DWORD v = run ? 0x0841 : 0x0841 * DWORD(x - at + 1) & 0xFFFF;
                            // At 15 bits red and green move down by one and green loses its lowest
                            // bit, while blue stays: 0x0841 becomes 0x0420 | 0x0001 = 0x0421.
                            want = bits == 16 ? v : ((v >> 1) & 0x7FE0) | (v & 0x1F);
                        }
                        ASSERT_EQ(pixelAt(screen.screen(), x, 0), want)
                            << (run ? "run" : "literal") << " of " << n << " at " << at << " on " << bits
                            << " bits: pixel " << x;
                    }
                }
            }
        }
    }
}
