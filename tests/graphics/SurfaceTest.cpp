// Soft and DIB surfaces: formats, descriptors, copies between surfaces, clone and rotate180.
#include <gtest/gtest.h>

#include "SurfaceTestSupport.h"
#include "engine/graphics/ISurfaceDIB.h"
#include "platform/Gdi.h"
#include "platform/Headless.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Puts four bytes together, low byte first, whatever the alignment of p. The top byte is widened
// to DWORD before the shift, since 0x80 or more moved up 24 places does not fit an int.
DWORD readU32(const BYTE* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24;
}

// 240 x 320 and 320 x 240 at two bytes per pixel both need 153600 bytes, so the address must stay
// the same. At three bytes the need grows to 230400.
TEST(SoftSurface, SetFormatKeepsTheBufferOnlyForTheSameByteCount) {
    auto s = makeSoftSurface(240, 320, 16);
    BYTE* before = s->describe().bits;
    setPixelAt(*s, 3, 4, 0x1234);
    s->setFormat({320, 240}, 16);
    EXPECT_EQ(s->describe().bits, before);
    EXPECT_EQ(s->describe().pitch, 640);
    // The pixel written at (3, 4) was number 4 * 240 + 3 = 963 in the buffer. With rows of 320
    // that is row 3, column 963 - 960 = 3: the bytes stay put and only their place in the image
    // changes.
    EXPECT_EQ(pixelAt(*s, 4 * 240 + 3 - 320 * 3, 3), 0x1234u) << "contents are kept";
    s->setFormat({240, 320}, 24);
    EXPECT_EQ(s->describe().bytesPerPixel, 3);
    EXPECT_EQ(s->describe().pitch, 720);
    EXPECT_EQ(s->getBitsPerPixel(), 24);
}

// Other tests lean on this: they read pixels that no one wrote and expect 0.
TEST(SoftSurface, NewBuffersAreZeroFilled) {
    auto s = makeSoftSurface(7, 5, 24);
    SurfaceDescriptor d = s->describe();
    for (int i = 0; i < 7 * 5 * 3; ++i)
        ASSERT_EQ(d.bits[i], 0) << i;
}

// The block starts with a 40-byte bitmap header and three 4-byte colour masks, 52 bytes together,
// followed by the rows from bottom to top. The negative pitch lets callers still count y downwards
// from the top row.
TEST(DibSurface, HeaderMasksAndBottomUpRows) {
    CountedRef<ISurfaceDIB> dib(new ISurfaceDIB);
    dib->init({240, 320}, 16);
    EXPECT_EQ(dib->headerSize(), 52);
    EXPECT_EQ(dib->pitch(), -480);
    SurfaceDescriptor d = dib->describe();
    // Row 0 is the last of the 320 rows in memory, so it begins 319 strides of 480 bytes after the
    // header.
    EXPECT_EQ(d.bits, dib->header() + 52 + 480 * 319);
    EXPECT_EQ(d.pitch, -480);
    EXPECT_EQ(d.bytesPerPixel, 2);
    const BYTE* h = dib->header();
    EXPECT_EQ(readU32(h), 40u);
    EXPECT_EQ(readU32(h + 4), 240u);
    // A positive height is what marks a Windows bitmap as stored bottom row first.
    EXPECT_EQ(readU32(h + 8), 320u);
    EXPECT_EQ(h[12] | h[13] << 8, 1);
    EXPECT_EQ(h[14] | h[15] << 8, 16);
    // Compression 3 is BI_BITFIELDS, which says that the red, green and blue masks follow the
    // header.
    EXPECT_EQ(readU32(h + 16), 3u);
    EXPECT_EQ(readU32(h + 40), 0xF800u);
    EXPECT_EQ(readU32(h + 44), 0x7E0u);
    EXPECT_EQ(readU32(h + 48), 0x1Fu);
}

// Rows are padded to a multiple of four bytes: three pixels of 15 bits take 6 bytes and get 8,
// three of 24 bits take 9 and get 12, five take 15 and get 16. A 15-bit surface states 16 bits in
// the header, and only its masks show the difference.
TEST(DibSurface, DepthsAndStrides) {
    struct Case {
        int bits, width, header, stride, bitField, compression;
        DWORD red;
    } cases[] = {
        {15, 3, 52, 8, 16, 3, 0x7C00},
        {24, 3, 40, 12, 24, 0, 0},
        {24, 5, 40, 16, 24, 0, 0},
        {32, 3, 52, 12, 32, 3, 0xFF0000},
    };
    for (const Case& c : cases) {
        CountedRef<ISurfaceDIB> dib(new ISurfaceDIB);
        dib->init({c.width, 4}, c.bits);
        EXPECT_EQ(dib->headerSize(), c.header) << c.bits;
        EXPECT_EQ(dib->pitch(), -c.stride) << c.bits;
        EXPECT_EQ(dib->header()[14], c.bitField) << c.bits;
        EXPECT_EQ(readU32(dib->header() + 16), static_cast<DWORD>(c.compression)) << c.bits;
        // The 24-bit header has no masks. Offset 40 already belongs to its pixels there, so the
        // red mask is read only behind a 52-byte header.
        if (c.header == 52) {
            EXPECT_EQ(readU32(dib->header() + 40), c.red) << c.bits;
        }
    }
    CountedRef<ISurfaceDIB> bad(new ISurfaceDIB);
    EXPECT_FATAL(bad->init({4, 4}, 8), "DIB surface init: Invalid color format (8 bit/pixel)");
}

// The point given is the source position that lands on the destination's corner, and it may lie
// outside the source. Pixels without a source keep their old value.
TEST(ReadSurface, ClipsAtNegativeOrigin) {
    auto source = makeSoftSurface(20, 20, 16);
    // Values start at 1, so a 0 in the destination can only mean that the pixel was not copied.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            setPixelAt(*source, x, y, static_cast<DWORD>(y * 20 + x + 1));
    auto dest = makeSoftSurface(10, 10, 16);
    source->readSurface({-5, -5}, *dest);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // With the origin at (-5, -5), destination (5, 5) receives source (0, 0). Destination
            // (7, 6) receives source (2, 1), which is 1 * 20 + 2 + 1 = 23.
            DWORD expected = (x >= 5 && y >= 5) ? static_cast<DWORD>((y - 5) * 20 + (x - 5) + 1) : 0;
            ASSERT_EQ(pixelAt(*dest, x, y), expected) << x << "," << y;
        }
    }
    auto far = makeSoftSurface(4, 4, 16);
    // Column 30 is beyond the 20-pixel source, so nothing is copied and the surface is still clear
    // for the next read.
    source->readSurface({30, 0}, *far);
    EXPECT_EQ(pixelAt(*far, 0, 0), 0u);
    // From (17, 18) three columns and two rows are left in the source. Destination (2, 1) gets its
    // last pixel, 400, and column 3 stays 0.
    source->readSurface({17, 18}, *far);
    EXPECT_EQ(pixelAt(*far, 0, 0), static_cast<DWORD>(18 * 20 + 17 + 1));
    EXPECT_EQ(pixelAt(*far, 2, 1), static_cast<DWORD>(19 * 20 + 19 + 1));
    EXPECT_EQ(pixelAt(*far, 3, 1), 0u);
}

TEST(ReadSurface, DibReadsTopRowFirstAndChecksBytesPerPixel) {
    CountedRef<ISurfaceDIB> dib(new ISurfaceDIB);
    dib->init({3, 3}, 16);
    setPixelAt(*dib, 0, 0, 0xAAAA);
    setPixelAt(*dib, 2, 2, 0xBBBB);
    // The top row is stored last in the block.
    WORD last;
    // Three 16-bit pixels take 6 bytes, padded to a stride of 8, so the top row starts two strides
    // into the pixels.
    std::memcpy(&last, dib->pixelStart() + 8 * 2, 2);
    EXPECT_EQ(last, 0xAAAA);
    // The DIB compares bytes per pixel, so a 15-bit destination is accepted and receives the raw
    // words: 0xAAAA arrives with its top bit intact. The soft surface below compares the bit depth
    // itself and refuses the same destination.
    auto dest = makeSoftSurface(3, 3, 15);
    dib->readSurface({0, 0}, *dest);
    EXPECT_EQ(pixelAt(*dest, 0, 0), 0xAAAAu);
    EXPECT_EQ(pixelAt(*dest, 2, 2), 0xBBBBu);
    auto wide = makeSoftSurface(3, 3, 24);
    EXPECT_FATAL(dib->readSurface({0, 0}, *wide),
                 "ISurfaceDIB::readSurface. Invalid dst bit depth (24 bit/pix). Required 16 bit/pix");
    auto soft = makeSoftSurface(3, 3, 16);
    EXPECT_FATAL(soft->readSurface({0, 0}, *dest),
                 "ISurfaceSoft::readSurface. Invalid destination depth (15 bit/pix). Required 16 bit/pix");
}

TEST(Surface, CloneCopiesARectangleIntoARendererSurface) {
    // Nothing is drawn on this screen; it makes a renderer current while clone runs.
    TestScreen screen(8, 8, 16);
    auto s = makeSoftSurface(6, 6, 16);
    setPixelAt(*s, 2, 3, 0x4321);
    CountedRef<ISurface> copy = s->clone({1, 2, 3, 2});
    EXPECT_EQ(copy->getSize(), (Size{3, 2}));
    EXPECT_EQ(copy->getBitsPerPixel(), 16);
    // The rectangle starts at (1, 2), so source pixel (2, 3) moves to (1, 1) in the copy.
    EXPECT_EQ(pixelAt(*copy, 1, 1), 0x4321u);
}

// Numbering the pixels 1 to 9 makes the expected value 9 - i: the first becomes 9 and the middle
// one stays 5. With an odd height the middle row has no partner and has to be reversed within
// itself.
TEST(Rotate180, TurnsCornersAndReversesTheMiddleRow) {
    for (int bits : {16, 24, 32}) {
        auto s = makeSoftSurface(3, 3, bits);
        for (int i = 0; i < 9; ++i)
            setPixelAt(*s, i % 3, i / 3, static_cast<DWORD>(i + 1));
        rotate180(s.get());
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(pixelAt(*s, i % 3, i / 3), static_cast<DWORD>(9 - i)) << bits << " pixel " << i;
    }
    // Repeated on a DIB, whose negative pitch would upset code that takes the rows to run upwards
    // in memory.
    CountedRef<ISurfaceDIB> dib(new ISurfaceDIB);
    dib->init({2, 2}, 16);
    setPixelAt(*dib, 0, 0, 7);
    rotate180(dib.get());
    EXPECT_EQ(pixelAt(*dib, 1, 1), 7u);
    EXPECT_EQ(pixelAt(*dib, 0, 0), 0u);
}

TEST(Rotate180, LeavesFifteenBitAndNullAlone) {
    auto s = makeSoftSurface(3, 2, 15);
    setPixelAt(*s, 0, 0, 5);
    rotate180(s.get());
    EXPECT_EQ(pixelAt(*s, 0, 0), 5u);
    rotate180(nullptr);
}

} // namespace

namespace {

// Although the rows are stored bottom first, the image must not arrive upside down. Three
// different colours in two rows would reveal a flip in either direction.
TEST(DibSurface, BlitToADeviceContextLandsTopRowFirst) {
    platform::headless::reset(240, 320);
    CountedRef<ISurfaceDIB> dib(new ISurfaceDIB);
    dib->init({3, 2}, 16);
    setPixelAt(*dib, 0, 0, 0xF800);
    setPixelAt(*dib, 2, 1, 0x07E0);
    setPixelAt(*dib, 1, 0, 0x001F);
    HDC dc = GetDC(nullptr);
    blitDibToDc(*dib, dc, {10, 20});
    ReleaseDC(nullptr, dc);
    const platform::DisplayMemory& d = platform::headless::display();
    // Display pixels lie row after row, d.width to a row.
    auto at = [&](int x, int y) { return d.pixels[static_cast<std::size_t>(y) * d.width + x]; };
    EXPECT_EQ(at(10, 20), 0xF800);
    EXPECT_EQ(at(11, 20), 0x001F);
    EXPECT_EQ(at(12, 21), 0x07E0);
    // One pixel right of the image, and below it one row under the image: both must be untouched
    // by the blit.
    EXPECT_EQ(at(13, 21), 0);
    EXPECT_EQ(at(10, 22), 0);
}

} // namespace

namespace {

TEST(SurfaceLock, LocksForTheScopeAndSparesAnUncountedSurface) {
    // A surface that counts its locks.
    class CountingSurface : public ISurfaceSoft {
    public:
        // Locks and unlocks move one counter, so 1 inside the scope means a single lock and 0
        // afterwards means that it was paired.
        void lock() override { ++locks; }
        void unlock() override { --locks; }
        int locks = 0;
    };
    // This surface is not owned by a CountedRef and its count stays 0. A lock that took and
    // dropped a reference would bring the count back to 0, the point where a counted object is
    // deleted, and this one lives on the stack.
    CountingSurface onStack;
    onStack.setFormat({2, 2}, 16);
    {
        SurfaceLock lock(onStack);
        EXPECT_EQ(onStack.locks, 1);
        EXPECT_EQ(lock.descriptor().width, 2);
    }
    EXPECT_EQ(onStack.locks, 0);
    EXPECT_EQ(onStack.refCount(), 0) << "no reference was taken, so none was dropped";
    CountedRef<CountingSurface> held(new CountingSurface);
    {
        // The braces are needed: with parentheses the line would declare a function taking a
        // parameter named held. Built from a CountedRef, the lock keeps its own reference, so the
        // count is 2 until the scope ends.
        SurfaceLock lock{CountedRef<ISurface>(held)};
        EXPECT_EQ(held->refCount(), 2);
        EXPECT_EQ(held->locks, 1);
    }
    EXPECT_EQ(held->refCount(), 1);
    EXPECT_EQ(held->locks, 0);
}

} // namespace
