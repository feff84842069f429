// Number formats, army-size words and placeholders, at their limits.
#include "game/world/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/world/LanguageText.h"

namespace {

// Checks the text helpers by comparing whole strings at the values where their output changes. The
// number formats are tried at both ends of int, the army words on each side of every bound, and
// the placeholders with absent, repeated and empty keys. Translations come from a ScopedLanguage
// that lives for one block; outside it the key itself serves as the text. Here the key "000"
// becomes "K", and the thousands are cut, not rounded: 10999 gives 10K.
TEST(TextFormat, GoldShowsThousandsWithTheTranslatedSuffixAboveFourDigits) {
    ScopedLanguage language(u"[000]\nK\n");
    const std::pair<int, std::u16string> cases[] = {
        {0, u"0"},         {9999, u"9999"},     {10000, u"10K"},        {10999, u"10K"},
        {123456, u"123K"}, {-50000, u"-50000"}, {INT_MAX, u"2147483K"}, {INT_MIN, u"-2147483648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatGold(value), text) << value;
}

TEST(TextFormat, GoldWithoutTranslationKeepsTheKey) {
    // The suffix falls back to its key "000", so 25 thousands read "25" followed by "000".
    EXPECT_EQ(formatGold(25000), u"25000");
}

TEST(TextFormat, ThousandsSeparatorsNeverFollowTheSign) {
    // Three-digit groups must be counted without the sign: counting it as a digit would turn -123
    // into "-,123". INT_MIN has no positive int counterpart, so its digits cannot come from a
    // plain negation.
    const std::pair<int, std::u16string> cases[] = {
        {0, u"0"},
        {999, u"999"},
        {-999, u"-999"},
        {-123, u"-123"},
        {1000, u"1,000"},
        {1234, u"1,234"},
        {-1234, u"-1,234"},
        {-123456, u"-123,456"},
        {1234567, u"1,234,567"},
        {INT_MAX, u"2,147,483,647"},
        {INT_MIN, u"-2,147,483,648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatThousands(value), text) << value;
}

TEST(TextFormat, ArmySizeWordsChangeAtEachBound) {
    // The words change at 10, 20, 50, 100 and 500, and negative counts share the lowest word.
    const std::pair<int, std::u16string> cases[] = {
        {INT_MIN, u"A few"},   {-1, u"A few"},
        {0, u"A few"},         {9, u"A few"},
        {10, u"Some"},         {19, u"Some"},
        {20, u"Many"},         {49, u"Many"},
        {50, u"A Lot"},        {99, u"A Lot"},
        {100, u"A horde"},     {499, u"A horde"},
        {500, u"A multitude"}, {INT_MAX, u"A multitude"},
    };
    for (const auto& [count, word] : cases)
        EXPECT_EQ(armySizeWord(count), word) << count;
}

TEST(TextFormat, ArmySizeTextFillsTheTranslatedPattern) {
    {
        // The pattern, the size word and the unit name are translated separately, and the pattern
        // may put the unit first.
        ScopedLanguage language(u"[<HOW> <UNIT>]\n<UNIT>: <HOW>\n[Many]\nplenty of\n[Archers]\nbowmen\n");
        EXPECT_EQ(armySizeText(20, "Archers"), u"bowmen: plenty of");
    }
    {
        // A translation without one of the placeholders leaves it out.
        ScopedLanguage language(u"[<HOW> <UNIT>]\n<UNIT> <UNIT>\n");
        EXPECT_EQ(armySizeText(3, "Archers"), u"Archers <UNIT>");
    }
    EXPECT_EQ(armySizeText(600, "Gnomes"), u"A multitude Gnomes");
}

TEST(TextFormat, PlaceholdersReplaceTheFirstOccurrenceOnly) {
    std::u16string text = u"<N> of <N> <n>";
    EXPECT_TRUE(replacePlaceholderInt(text, u"<N>", -12));
    EXPECT_EQ(text, u"-12 of <N> <n>");
    EXPECT_TRUE(replacePlaceholder(text, u"<N>", u"\u00E9t\u00E9"));
    EXPECT_EQ(text, u"-12 of \u00E9t\u00E9 <n>");
    // Case-sensitive: "<n>" is not "<N>".
    EXPECT_FALSE(replacePlaceholder(text, u"<N>", u"x"));
    EXPECT_EQ(text, u"-12 of \u00E9t\u00E9 <n>");
    // A value holding the placeholder itself is not replaced again.
    std::u16string self = u"<NAME>!";
    EXPECT_TRUE(replacePlaceholder(self, u"<NAME>", u"<NAME>"));
    EXPECT_EQ(self, u"<NAME>!");
    std::u16string empty;
    EXPECT_FALSE(replacePlaceholder(empty, u"<GOLD>", u"5"));
    // An empty placeholder matches nothing; the call returns false and the text stays as it was.
    EXPECT_FALSE(replacePlaceholder(self, u"", u"5"));
    EXPECT_EQ(self, u"<NAME>!");
    std::u16string limits = u"<N>/<M>";
    replacePlaceholderInt(limits, u"<N>", INT_MIN);
    replacePlaceholderInt(limits, u"<M>", INT_MAX);
    EXPECT_EQ(limits, u"-2147483648/2147483647");
}

} // namespace
