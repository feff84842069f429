// S16 sprites: the encoder's op streams, checked loading of damaged files, saving and the header.
#include <gtest/gtest.h>

#include <vector>

#include "SurfaceTestSupport.h"
#include "engine/core/MemoryStream.h"
#include "engine/graphics/RleSprite.h"
#include "tests/support/FatalCatcher.h"

namespace {

using Words = std::vector<WORD>;

// 0xAARRGGBB into a 24- or 32-bit surface pixel (bytes blue, green, red, alpha).
void putArgb(const ISurface& s, int x, int y, DWORD argb) {
    // On a 24-bit surface only blue, green and red are stored, so the alpha byte is masked off
    // first. One colour constant can thus serve both depths.
    setPixelAt(s, x, y, s.getBitsPerPixel() == 32 ? argb : argb & 0xFFFFFF);
}

// Builds a fresh sprite from the surface and returns its whole word stream by value, because the
// sprite itself is released when the function ends. The stream starts with seven header words:
// image width and height, the box's x, y, width and height, then 0 for plain and alpha or 2 for
// screen.
Words encode(const CountedRef<ISurfaceSoft>& s, int kind) {
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*s, kind);
    return sprite->words();
}

// Puts the four magic bytes in front and writes each word low byte first, so 0x0010 becomes the
// bytes 10 00. Nothing is checked, which lets a test pass words that break the format.
std::vector<BYTE> fileOf(const Words& words) {
    std::vector<BYTE> bytes{'S', '1', '6', 0};
    for (WORD w : words) {
        bytes.push_back(static_cast<BYTE>(w));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    return bytes;
}

// The smallest complete stream: header, one literal, end of row, end of sprite. An op word holds
// the op in its low four bits and the count minus one above them, so 0x0002 is op 2 with a count
// of 1.
TEST(RleEncoder, OnePixelPlainImage) {
    auto s = makeSoftSurface(1, 1, 24);
    putArgb(*s, 0, 0, 0x123456);
    // 0x12 gives red 2, 0x34 gives green 13 and 0x56 gives blue 10, which pack to 0x1000 + 0x1A0 +
    // 0xA = 0x11AA.
    WORD c = (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | (0x56 >> 3);
    EXPECT_EQ(encode(s, kSpritePlain), (Words{1, 1, 0, 0, 1, 1, 0, 0x0002, c, 0x0000, 0x0010}));
}

// Row 0 holds two different colours, five blues, then two different colours again, so it needs a
// literal, a run and a literal. Row 1 is one run of nine. A literal is followed by one word for
// each pixel, a run by a single word.
TEST(RleEncoder, PlainRowsCutIntoRunsAndLiterals) {
    auto s = makeSoftSurface(9, 2, 24);
    DWORD row0[9] = {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF,
                     0x0000FF, 0x0000FF, 0xFFFFFF, 0x000000};
    for (int x = 0; x < 9; ++x) {
        putArgb(*s, x, 0, row0[x]);
        putArgb(*s, x, 1, 0x000000);
    }
    // The plain kind closes each row with 0x0000, the last one too, before 0x0010 ends the sprite.
    EXPECT_EQ(encode(s, kSpritePlain), (Words{9,
                                              2,
                                              0,
                                              0,
                                              9,
                                              2,
                                              0,
                                              rle::opWord(2, 2),
                                              0xF800,
                                              0x07E0,
                                              rle::opWord(4, 5),
                                              0x001F,
                                              rle::opWord(2, 2),
                                              0xFFFF,
                                              0x0000,
                                              0x0000,
                                              rle::opWord(4, 9),
                                              0x0000,
                                              0x0000,
                                              0x0010}));
}

// The count field has 12 bits and stores the count minus one, so 4096 is the most it can hold:
// 4095 << 4 | 4 is 0xFFF4. Plain uses that full range, while alpha stops at 4095.
TEST(RleEncoder, LongRunsSplitAtTheKindsLimit) {
    auto plain = makeSoftSurface(4096, 1, 24);
    fillSurface(*plain, 0x00FFFF);
    EXPECT_EQ(encode(plain, kSpritePlain),
              (Words{4096, 1, 0, 0, 4096, 1, 0, 0xFFF4, 0x07FF, 0x0000, 0x0010}));

    // 4096 opaque pixels leave one over after a run of 4095, and that single pixel is written as a
    // literal. No 0x0000 follows, since the alpha kind goes from its last row straight to the end
    // of the sprite.
    auto alpha = makeSoftSurface(4096, 1, 32);
    fillSurface(*alpha, 0xFF00FFFF);
    EXPECT_EQ(encode(alpha, kSpriteAlpha), (Words{4096, 1, 0, 0, 4096, 1, 0, rle::opWord(4, 4095), 0x07FF,
                                                  rle::opWord(2, 1), 0x07FF, 0x0010}));

    // A literal longer than the limit is cut too: alternating colours never form a run.
    auto literal = makeSoftSurface(4100, 1, 24);
    for (int x = 0; x < 4100; ++x)
        putArgb(*literal, x, 0, x % 2 ? 0xFFFFFF : 0);
    Words w = encode(literal, kSpritePlain);
    // Seven header words, an op with 4096 pixels, an op with the remaining 4, then end of row and
    // end of sprite. The size is asserted because the indexes below depend on it.
    ASSERT_EQ(w.size(), 7u + 1 + 4096 + 1 + 4 + 2);
    EXPECT_EQ(w[7], rle::opWord(2, 4096));
    // The second op sits behind the first op word and its 4096 pixels, hence 7 + 4097.
    EXPECT_EQ(w[7 + 4097], rle::opWord(2, 4));
}

// Only the top four bits of alpha decide the class: 0 is transparent, 15 is opaque and the values
// between are translucent. The pixels chosen lie on both edges: 0x0F and 0xF0 in row 1, 0xEF in
// row 2.
TEST(RleEncoder, AlphaClassesBoxAndTrailingSkips) {
    auto s = makeSoftSurface(8, 4, 32);
    // Row 1: translucent, transparent gap, opaque run; row 2: opaque then transparent to the end.
    putArgb(*s, 2, 1, 0x80FF8040);
    putArgb(*s, 3, 1, 0x0FFFFFFF); // alpha 15: transparent
    for (int x = 4; x < 8; ++x)
        putArgb(*s, x, 1, 0xF0FFFFFF);
    putArgb(*s, 3, 2, 0xEF102030); // alpha 239: translucent
    // Translucent pixels keep four bits per channel in the order alpha, red, green, blue:
    // 0x80FF8040 becomes 0x8F84 and 0xEF102030 becomes 0xE123.
    WORD translucent1 = 0x8F84;
    WORD translucent2 = 0xE123;
    // The box covers x 2 to 7 and y 1 to 2, so empty rows 0 and 3 leave no words. Skips count from
    // the box's left edge: the pixel at x 3 in row 2 comes after a skip of 1. The four transparent
    // pixels behind it get no skip word.
    EXPECT_EQ(encode(s, kSpriteAlpha), (Words{8, 4, 2, 1, 6, 2, 0, rle::opWord(3, 1), translucent1,
                                              rle::opWord(1, 1), rle::opWord(4, 4), 0xFFFF, 0x0000,
                                              rle::opWord(1, 1), rle::opWord(3, 1), translucent2, 0x0010}));
}

// The new surface is all zero, which is transparent by alpha for one kind and by colour for the
// other. The box collapses to zeros and just the end word follows the header.
TEST(RleEncoder, EmptyAlphaAndScreenSprites) {
    auto s = makeSoftSurface(3, 2, 32);
    EXPECT_EQ(encode(s, kSpriteAlpha), (Words{3, 2, 0, 0, 0, 0, 0, 0x0010}));
    EXPECT_EQ(encode(s, kSpriteScreen), (Words{3, 2, 0, 0, 0, 0, 2, 0x0010}));
}

// Blackness is judged after the reduction to 5-6-5: 0x070307 loses all its bits and counts as
// transparent, while 0x000008 keeps blue 1 and is drawn. The screen kind has its own ops, 7 for a
// run and 6 for a literal, and 0x808080 packs to 0x8410.
TEST(RleEncoder, ScreenKindTreatsBlackAsTransparent) {
    auto s = makeSoftSurface(6, 1, 24);
    putArgb(*s, 0, 0, 0x070307); // 5-6-5 value 0: transparent
    for (int x = 1; x < 5; ++x)
        putArgb(*s, x, 0, 0x808080);
    putArgb(*s, 5, 0, 0x000008);
    EXPECT_EQ(encode(s, kSpriteScreen),
              (Words{6, 1, 1, 0, 5, 1, 2, rle::opWord(7, 4), 0x8410, rle::opWord(6, 1), 0x0001, 0x0010}));
}

// A fully transparent pixel tells the encodings apart: as alpha it leaves an empty box, as plain
// it would be a black literal. The 24-bit source asked for as alpha gives exactly that black
// literal and the plain kind's end of row.
TEST(RleEncoder, KindFollowsTheSourceDepthAndRejectsOthers) {
    auto alphaSource = makeSoftSurface(1, 1, 32);
    putArgb(*alphaSource, 0, 0, 0x00000000);
    EXPECT_EQ(encode(alphaSource, kSpritePlain), (Words{1, 1, 0, 0, 0, 0, 0, 0x0010}))
        << "plain of 32 bits is alpha";
    auto plainSource = makeSoftSurface(1, 1, 24);
    EXPECT_EQ(encode(plainSource, kSpriteAlpha), (Words{1, 1, 0, 0, 1, 1, 0, 0x0002, 0, 0, 0x0010}));

    auto sixteen = makeSoftSurface(1, 1, 16);
    CountedRef<RleSprite> sprite(new RleSprite);
    EXPECT_FATAL(sprite->build(*sixteen, kSpritePlain), "Invalid pixel format for plain sprite (2 bit/pix)");
    EXPECT_FATAL(sprite->build(*sixteen, kSpriteAlpha), "Invalid pixel format for alpha sprite (16 bit/pix)");
    EXPECT_FATAL(sprite->build(*sixteen, kSpriteScreen),
                 "Invalid pixel format for screen sprite (2 bit/pix)");
}

// All six values differ, so a mixed-up field would show. The stream also marks two limits of the
// check: a skip of exactly the box width passes, and so does a sprite that ends before filling all
// four rows of its box.
TEST(RleSprite, HeaderAccessors) {
    CountedRef<RleSprite> sprite(new RleSprite);
    EXPECT_EQ(sprite->getSize(), (Size{0, 0}));
    EXPECT_EQ(sprite->getBounds(), (Rect{}));
    std::vector<BYTE> file = fileOf({10, 12, 1, 2, 3, 4, 0, rle::opWord(1, 3), 0x0010});
    sprite->loadBytes(file.data(), file.size(), "t");
    EXPECT_EQ(sprite->getSize(), (Size{10, 12}));
    EXPECT_EQ(sprite->getBounds(), (Rect{1, 2, 3, 4}));
}

// Each case breaks one rule of the format. A box at x 1 with width 2 needs three columns where the
// image has two, and a literal of 4 followed by two words would read past the end of the data.
TEST(RleSprite, DamagedFilesAreRejected) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"odd size", {'S', '1', '6', 0, 1, 2, 3}},
        {"too short for the magic", {'S', '1'}},
        {"magic without its zero", fileOf({1, 1, 0, 0, 1, 1, 0, 0x0010})},
        {"header only", fileOf({1, 1, 0, 0, 1, 1, 0})},
        {"short header", fileOf({1, 1, 0})},
        {"no end of sprite", fileOf({2, 1, 0, 0, 2, 1, 0, rle::opWord(1, 2), 0x0000})},
        {"run past the box width", fileOf({2, 1, 0, 0, 2, 1, 0, rle::opWord(4, 3), 5, 0x0010})},
        {"skip past the box width", fileOf({2, 1, 0, 0, 2, 1, 0, rle::opWord(9, 3), 0x0010})},
        {"row below the box", fileOf({2, 2, 0, 0, 2, 1, 0, 0x0000, rle::opWord(2, 1), 5, 0x0010})},
        {"literal past the array", fileOf({4, 1, 0, 0, 4, 1, 0, rle::opWord(2, 4), 1, 2})},
        {"run value missing", fileOf({4, 1, 0, 0, 4, 1, 0, rle::opWord(5, 4)})},
        {"box outside the image", fileOf({2, 2, 1, 0, 2, 1, 0, 0x0010})},
    };
    // fileOf writes a correct magic, so its fourth byte is spoilt here. The index ties this line
    // to the third entry of the table, which is otherwise a valid file; keep both in step when
    // adding cases.
    cases[2].bytes[3] = 'X';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sprite for each case keeps one failed load from influencing the next.
        CountedRef<RleSprite> sprite(new RleSprite);
        EXPECT_FATAL(sprite->loadBytes(c.bytes.data(), c.bytes.size(), "Img\\bad.s16"),
                     "Invalid RLE sprite format in Img\\bad.s16");
    }
}

TEST(RleSprite, StreamsLoadAndSave) {
    auto s = makeSoftSurface(3, 2, 24);
    putArgb(*s, 1, 1, 0xFFFFFF);
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*s, kSpritePlain);
    CountedRef<MemoryStream> stream = MemoryStream::create("pic");
    sprite->save(stream);
    // Four magic bytes, then two bytes for every word of the stream, header words included.
    EXPECT_EQ(stream->size(), 4 + 2 * sprite->words().size());
    CountedRef<RleSprite> loaded(new RleSprite);
    // The test does not seek between saving and loading, so load has to reach the start of the
    // data by itself.
    loaded->load(stream, 1);
    EXPECT_EQ(loaded->words(), sprite->words());

    CountedRef<MemoryStream> odd = MemoryStream::create("odd.s16");
    // The length is given explicitly because the text holds a zero byte. Its seven bytes are a
    // good magic plus three more, which cannot make whole words; the stream's name then has to
    // appear in the error.
    odd->write("S16\0abc", 7);
    EXPECT_FATAL(loaded->load(odd, 1), "Invalid RLE sprite format in odd.s16");
}

} // namespace
