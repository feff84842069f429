// Narrow/wide conversions and bounded formatting.
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, EmptyInEitherDirection) {
    EXPECT_EQ(toWide(""), u"");
    EXPECT_EQ(toNarrow(u""), "");
    // Null gives an empty string whatever the count, even when 3 claims characters to read.
    EXPECT_EQ(narrowCharsToWide(nullptr, -1), u"");
    EXPECT_EQ(wideCharsToNarrow(nullptr, 3), "");
}

TEST(Strings, CountedVariants) {
    EXPECT_EQ(narrowCharsToWide("abc", 0), u"");
    EXPECT_EQ(narrowCharsToWide("abc", 2), u"ab");
    // A count of -1 means up to the terminator, so the zero after "ab" ends the text.
    EXPECT_EQ(narrowCharsToWide("ab\0cd", -1), u"ab");
    EXPECT_EQ(wideCharsToNarrow(u"xyz", -1), "xyz");
    EXPECT_EQ(wideCharsToNarrow(u"xyz", 1), "x");
}

TEST(Strings, ConversionEndsAtTheFirstZero) {
    // The explicit length 5 keeps the inner zero in the string; the bare literal would stop at
    // "ab".
    NarrowString s("ab\0cd", 5);
    EXPECT_EQ(toWide(s), u"ab");
}

TEST(Strings, RoundTripThroughTheCodePage) {
    // e-acute, the euro sign and the trade mark sign are all in the code page.
    NarrowString narrow = "caf\xE9 \x80 \x99";
    WideString wide = toWide(narrow);
    // Byte 0x80 becomes U+20AC and 0x99 becomes U+2122, so widening each byte unchanged would fail
    // here.
    EXPECT_EQ(wide, u"caf\u00E9 \u20AC \u2122");
    EXPECT_EQ(toNarrow(wide), narrow);
    // A character outside the code page becomes one '?' and the text after it survives.
    EXPECT_EQ(toNarrow(u"\u4E2D!"), "?!");
}

TEST(Strings, FormatStringIsBounded) {
    EXPECT_EQ(formatString("%s=%d", "x", 5), "x=5");
    NarrowString big(10000, 'a');
    NarrowString out = formatString("%s", big.c_str());
    EXPECT_EQ(out.size(), size_t(kFormatBufferSize - 1));
}

} // namespace
