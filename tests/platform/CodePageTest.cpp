// Windows-1252 conversions and the handheld's rand.
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include "platform/Crt.h"

namespace {

// Windows-1252 parts from Latin-1 only between 0x80 and 0x9F: 0x80 becomes 0x20AC. 0x81 has no
// character there and keeps its number, as do the bytes from 0xA0 up.
TEST(CodePage, ByteToUnitTable) {
    struct Case {
        unsigned char byte;
        char16_t unit;
    } cases[] = {{'A', u'A'},  {0x00, 0},    {0x80, 0x20AC}, {0x8A, 0x0160}, {0x9F, 0x0178},
                 {0x81, 0x81}, {0xA0, 0xA0}, {0xE9, 0xE9},   {0xFF, 0xFF}};
    for (const auto& c : cases) {
        char in = static_cast<char>(c.byte);
        // The start value 1 differs from every expected unit, so the 0x00 case proves that a zero
        // was written.
        char16_t out = 1;
        ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, &in, 1, &out, 1), 1);
        EXPECT_EQ(out, c.unit) << int(c.byte);
    }
}

// A unit without a byte becomes '?' and raises the used-default flag; 0xD83D is half a surrogate
// pair on its own.
TEST(CodePage, UnitToByteTable) {
    struct Case {
        char16_t unit;
        char byte;
        bool defaulted;
    } cases[] = {{u'z', 'z', false},      {0x20AC, '\x80', false}, {0x2122, '\x99', false},
                 {0x00FC, '\xFC', false}, {0x4E2D, '?', true},     {0x0100, '?', true},
                 {0xD83D, '?', true}};
    for (const auto& c : cases) {
        char out = 0;
        BOOL used = FALSE;
        ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, &c.unit, 1, &out, 1, nullptr, &used), 1);
        EXPECT_EQ(out, c.byte) << int(c.unit);
        EXPECT_EQ(used != FALSE, c.defaulted) << int(c.unit);
    }
}

TEST(CodePage, SizesAndTerminators) {
    // Length -1 counts the terminator, so "abc" needs 4 units; a null buffer of size 0 only asks
    // for that number.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    char16_t small[2];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, small, 2), 0);
    char16_t buf[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, buf, 4), 4);
    EXPECT_EQ(buf[3], 0);
}

TEST(Crt, RandSequenceAfterSeed) {
    crt::srand(1);
    // Braced initialisers run left to right, so the array holds the calls in order.
    int first[] = {crt::rand(), crt::rand(), crt::rand()};
    EXPECT_EQ(first[0], 41);
    EXPECT_EQ(first[1], 18467);
    EXPECT_EQ(first[2], 6334);
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
    for (int i = 0; i < 1000; ++i) {
        int r = crt::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, crt::kRandMax);
    }
}

} // namespace
