// Directory searches: patterns, letter case, hidden names, folders and sizes.
#include "platform/FindFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// ASCII names only in these tests.
std::string toNarrow(const char16_t* s) {
    // Keeps the low byte of each UTF-16 unit, so a unit above 0xFF would come out as another
    // character.
    std::string out;
    for (; *s; ++s)
        out += char(*s);
    return out;
}

// Runs one whole search and returns the names in the order the calls give them. A search that
// cannot start gives an empty list, so "no match" and "no such folder" look the same to a test.
std::vector<std::string> findAll(LPCWSTR pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(pattern, &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled data with the first entry, so the name is stored before
    // FindNextFileW overwrites it.
    do {
        names.push_back(toNarrow(data.cFileName));
    } while (FindNextFileW(h, &data));
    EXPECT_TRUE(FindClose(h));
    return names;
}

TEST(FindFile, Patterns) {
    TempDeviceRoot root;
    for (const char* name : {"1.sav", "2.SAV", "10.sav", "a.txt", ".hidden.sav", "Saves/x.sav", "noext"})
        root.put(name, "data");
    using Names = std::vector<std::string>;
    // Lists are compared in order, so the rows also fix the sorting: by character code, "1.sav"
    // before "10.sav" ('.' is below '0') and "Saves" before "a.txt". "*.*" also finds names
    // without a dot, a hidden name stays out even when asked for exactly, and a found name keeps
    // its stored spelling whatever the case of the pattern.
    struct Case {
        LPCWSTR pattern;
        Names found;
    } cases[] = {
        {u"\\*.sav", {"1.sav", "10.sav", "2.SAV"}},
        {u"\\?.sav", {"1.sav", "2.SAV"}},
        {u"\\*", {"1.sav", "10.sav", "2.SAV", "Saves", "a.txt", "noext"}},
        {u"\\*.*", {"1.sav", "10.sav", "2.SAV", "Saves", "a.txt", "noext"}},
        {u"\\A.TXT", {"a.txt"}},
        {u"\\saves\\*", {"x.sav"}},
        {u"\\SAVES", {"Saves"}},
        {u"\\1*0.sav", {"10.sav"}},
        {u"\\*.sav*", {"1.sav", "10.sav", "2.SAV"}},
        {u"\\.hidden.sav", {}},
        {u"\\3.sav", {}},
        {u"\\missing\\*", {}},
        {u"\\..\\*", {}},
        {u"\\", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findAll(c.pattern), c.found) << toNarrow(c.pattern);
    }
}

// Host names that differ only in case: a name without wildcards finds the entry that opening it opens,
// so that a file's size is never another file's.
TEST(FindFile, ANameFindsTheEntryItOpens) {
    // The test needs a host file system that keeps Map.txt and map.txt as two files.
    TempDeviceRoot root;
    root.put("Map.txt", "four");
    root.put("map.txt", "three");
    root.put("Only.txt", "x");
    EXPECT_EQ(findAll(u"\\map.txt"), std::vector<std::string>{"map.txt"});
    EXPECT_EQ(findAll(u"\\Map.txt"), std::vector<std::string>{"Map.txt"});
    // No entry is spelled exactly like this, so the search falls back to ignoring case.
    EXPECT_EQ(findAll(u"\\ONLY.TXT"), std::vector<std::string>{"Only.txt"});
    // '<' does not act as a wildcard: neither Map.txt nor map.txt comes back.
    EXPECT_EQ(findAll(u"\\m<p.txt"), std::vector<std::string>{});
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(u"\\map.txt", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // "three" has 5 bytes and "four" has 4, so the size tells which of the two files was found.
    EXPECT_EQ(data.nFileSizeLow, 5u);
    FindClose(h);
}

TEST(FindFile, ReportsSizesAndFolders) {
    TempDeviceRoot root;
    root.put("Dir/f.bin", std::string(1234, 'x'));
    WIN32_FIND_DATAW data;
    // Both the folder and the file are asked for in another case than they were stored in.
    HANDLE h = FindFirstFileW(u"\\dir\\F.BIN", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    // A FILETIME counts 100 ns steps from 1601, so a present-day time has a high half above zero.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    // Running out of entries does not close the handle: the first FindClose still succeeds, and
    // the second is refused.
    EXPECT_FALSE(FindNextFileW(h, &data));
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h));
    h = FindFirstFileW(u"\\DIR", &data);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
}

// Calls the matcher without a disk. "abcbd" against "*b?" needs the star to grow again: stopping
// at the first b leaves "bd" over, while "abc" for the star leaves b and d for "b?". The row with
// many stars can be split in very many ways before its final b.
TEST(FindFile, MatchesPatternTable) {
    struct Case {
        const char16_t* name;
        const char16_t* pattern;
        bool match;
    } cases[] = {
        {u"abc", u"abc", true},
        {u"ABC", u"abc", true},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"abc", u"*", true},
        {u"", u"*", true},
        {u"abc", u"a*", true},
        {u"abc", u"*c", true},
        {u"abc", u"*b", false},
        {u"aXbXc", u"a*b*c", true},
        {u"abcbd", u"*b?", true},
        {u"abc", u"abcd", false},
        {u"abcd", u"abc", false},
        {u"a.b", u"*.*", true},
        {u"ab", u"*.*", true},
        {u"\u00E9", u"\u00C9", true},
        {u"aaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::matchesPattern(c.name, c.pattern), c.match)
            << toNarrow(c.name) << " ~ " << toNarrow(c.pattern);
    }
}

} // namespace
