// The sprite converter: PNG -> S16 -> PNG round trips for every kind, orientation, and the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <zlib.h>

#include "engine/graphics/RleSprite.h"
#include "tests/support/FatalCatcher.h"
#include "tools/s16/S16Convert.h"

namespace {

// A landscape picture whose every pixel differs, with alpha stepping through every class.
RgbaImage makePicture(int w, int h) {
    RgbaImage image;
    image.width = w;
    image.height = h;
    // The width is widened before multiplying, so that the product is not computed in int.
    image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    // The values sit on both sides of the limits: 12 and 16 around the hidden class, 239 and 240
    // around the solid one.
    static const std::uint8_t alphas[] = {0, 12, 16, 77, 128, 239, 240, 255, 255, 255};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<std::uint8_t>(x * 5 + y * 61);
            p[2] = static_cast<std::uint8_t>(200 - x * 13 + y * 7);
            // Each row starts three steps further on in the table, so neighbours differ in alpha
            // downwards as well as across.
            p[3] = alphas[(x + 3 * y) % 10];
        }
    }
    // Runs, so the run ops are taken too.
    for (int x = 0; x < 8; ++x) {
        std::uint8_t* p = image.at(x, 1);
        // In a picture at least eight wide, row 1 begins with four solid pixels and four
        // translucent ones of one colour, a run for each of the two pixel forms.
        p[0] = 10, p[1] = 200, p[2] = 90, p[3] = x < 4 ? 255 : 100;
    }
    return image;
}

// What the format keeps of one pixel, as the decoder reports it.
void expectedPixel(const std::uint8_t* in, int kind, std::uint8_t* out) {
    // The plain kind has no transparency: whatever alpha comes in, the pixel is solid.
    int a = kind == kSpritePlain ? 255 : in[3];
    if (kind == kSpriteScreen) {
        // The screen kind knows only hidden and solid. A colour that turns to 0 in 5-6-5 is hidden
        // too, even when opaque: (7, 3, 7) vanishes, while (8, 0, 0) stays.
        bool hidden = in[3] < 16 || ((in[0] >> 3) == 0 && (in[1] >> 2) == 0 && (in[2] >> 3) == 0);
        a = hidden ? 0 : 255;
    }
    if (a < 16) {
        // A hidden pixel loses its colour as well and comes back as four zeros.
        out[0] = out[1] = out[2] = out[3] = 0;
    } else if (a < 240) {
        // Four bits a channel are kept, and 17 spreads 0..15 over 0..255. The translucent run
        // pixel (10, 200, 90) with alpha 100 comes back as (0, 204, 85) with 102.
        out[0] = static_cast<std::uint8_t>((in[0] >> 4) * 17);
        out[1] = static_cast<std::uint8_t>((in[1] >> 4) * 17);
        out[2] = static_cast<std::uint8_t>((in[2] >> 4) * 17);
        out[3] = static_cast<std::uint8_t>((a >> 4) * 17);
    } else {
        // Solid pixels keep 5, 6 and 5 bits, and the lost low bits come back as zeros: (10, 200,
        // 90) becomes (8, 200, 88).
        out[0] = static_cast<std::uint8_t>(in[0] >> 3 << 3);
        out[1] = static_cast<std::uint8_t>(in[1] >> 2 << 2);
        out[2] = static_cast<std::uint8_t>(in[2] >> 3 << 3);
        out[3] = 255;
    }
}

void expectRoundTrip(const RgbaImage& in, const RgbaImage& out, int kind) {
    // The sizes come first, as the loop below reads both pictures by the size of the first.
    ASSERT_EQ(out.width, in.width);
    ASSERT_EQ(out.height, in.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            std::uint8_t want[4];
            expectedPixel(in.at(x, y), kind, want);
            const std::uint8_t* got = out.at(x, y);
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(got[c], want[c])
                    << "kind " << kind << " pixel " << x << "," << y << " channel " << c;
        }
    }
}

TEST(S16Tool, EveryKindSurvivesTheRoundTrip) {
    RgbaImage picture = makePicture(11, 7);
    for (int kind : {kSpritePlain, kSpriteAlpha, kSpriteScreen}) {
        std::vector<std::uint8_t> file = encodeS16(picture, kind);
        expectRoundTrip(picture, decodeS16(file, "pic.s16"), kind);
    }
}

TEST(S16Tool, StoresThePictureInDeviceOrientation) {
    RgbaImage picture = makePicture(5, 3);
    std::vector<std::uint8_t> file = encodeS16(picture, kSpritePlain);
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->loadBytes(file.data(), file.size(), "pic");
    EXPECT_EQ(sprite->getSize(), (Size{3, 5})) << "landscape 5 x 3 is stored 3 wide and 5 high";
    // Logical (0, 0) is stored column 0 of the last row: the first pixel of the last row's literal.
    const std::vector<WORD>& w = sprite->words();
    // Steps over the ends of the first four of the five stored rows, which leaves op at the first
    // op of the last one.
    std::size_t op = 7;
    for (int row = 0; row < 4; ++row)
        while (w[op++] != rle::kEndOfRow) {
        }
    const std::uint8_t* p = picture.at(0, 0);
    // The low four bits of an op word tell which op it is.
    EXPECT_EQ(w[op] & 15, rle::kLiteral565);
    // Pixel (0, 0) of the test picture is (0, 0, 200), so the word expected is 200 >> 3 = 25.
    EXPECT_EQ(w[op + 1], (p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
}

TEST(S16Tool, DamagedFileIsFatal) {
    std::vector<std::uint8_t> file = {'S', '1', '6', 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_FATAL(decodeS16(file, "broken.s16"), "Invalid RLE sprite format in broken.s16");
}

// A PNG that holds only its signature, a header chunk for `w` x `h` and an empty data chunk: enough for
// the reader to learn the size.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&file](const char* type, const std::vector<std::uint8_t>& data) {
        // PNG numbers are stored with the highest byte first: 5000 goes out as 00 00 13 88.
        auto put32 = [&file](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                file.push_back(static_cast<std::uint8_t>(v >> shift));
        };
        put32(static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        file.insert(file.end(), body.begin(), body.end());
        // The checksum covers the type and the data but not the length, hence the separate body.
        put32(static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<std::uint8_t>(v >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", {});
    chunk("IEND", {});
    return file;
}

// Sizes come from the files: a picture whose buffers would not fit is refused before they are made.
TEST(S16Tool, PicturesTooLargeAreRefused) {
    std::vector<std::uint8_t> s16 = {'S', '1', '6', 0, 0x40, 0x9C, 0x30, 0x75, 0, 0,    0,
                                     0,   0,   0,   0, 0,    0,    0,    0,    0, 0x10, 0};
    // At four bytes a pixel this picture would need 4.8 GB, so the size has to be refused before
    // decoding.
    EXPECT_FATAL(decodeS16(s16, "big.s16"), "Picture too large in big.s16: 40000 x 30000 pixels");

    namespace fs = std::filesystem;
    // The random part keeps test runs at the same time from using one file.
    fs::path path = fs::temp_directory_path() / ("s16big-" + std::to_string(std::random_device{}()) + ".png");
    // 5000 x 4000 is 20000000 pixels, above the limit of 16777216.
    std::vector<std::uint8_t> png = pngHeaderOnly(5000, 4000);
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(readPng(path.string(), image, error));
    EXPECT_EQ(error, "picture of more than 16777216 pixels");
    fs::remove(path);
}

TEST(S16Tool, CommandLineConvertsFilesBothWays) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("s16test-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    RgbaImage picture = makePicture(9, 4);
    std::string error;
    ASSERT_TRUE(writePng((dir / "in.png").string(), picture, error)) << error;
    std::string tool = S16_TOOL;
    auto run = [&](const std::string& args) {
        // This is the raw status from the system, not the exit code, so the checks only tell zero
        // from nonzero.
        return std::system((tool + " " + args + " 2>/dev/null").c_str());
    };
    EXPECT_EQ(run("encode --kind alpha " + (dir / "in.png").string() + " " + (dir / "a.s16").string()), 0);
    EXPECT_EQ(run("decode " + (dir / "a.s16").string() + " " + (dir / "out.png").string()), 0);
    RgbaImage back;
    ASSERT_TRUE(readPng((dir / "out.png").string(), back, error)) << error;
    expectRoundTrip(picture, back, kSpriteAlpha);
    EXPECT_EQ(run("encode " + (dir / "in.png").string() + " " + (dir / "default.s16").string()), 0);
    // Compares sizes only: the file made without a kind must be as long as the one made with
    // alpha.
    EXPECT_EQ(fs::file_size(dir / "default.s16"), fs::file_size(dir / "a.s16")) << "alpha is the default";
    EXPECT_EQ(run("--help >/dev/null"), 0);
    // A pipe ends with the status of its last command, so 0 here means that grep found the text.
    EXPECT_EQ(run("--help | grep -q 'last column of full-width'"), 0)
        << "the help warns of the hidden column";
    EXPECT_NE(run("encode --kind bogus a b"), 0);
    EXPECT_NE(run("decode " + (dir / "missing.s16").string() + " x.png"), 0);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    fs::remove_all(dir);
}

} // namespace
