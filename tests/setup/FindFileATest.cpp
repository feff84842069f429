// The desktop's directory search and current directory.
#include "platform/desktop/FindFileA.h"

#include <gtest/gtest.h>

#include "platform/desktop/CurrentDirectory.h"
#include "platform/desktop/DesktopPath.h"
#include "tests/setup/TempFolder.h"

namespace {

// Fills a temporary folder with files whose names sit on both sides of a pattern, then checks what
// a wildcard search and the current-directory calls report about it. The search helper turns one
// find-first, find-next, close sequence into a list of names, so most checks are plain list
// comparisons. Folders are handed over as desktop paths made from host paths. The current
// directory belongs to the whole process, so it is saved before a test and put back after it, when
// the number of open search handles must also be zero.
class FindFileATest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        // For "*.ini", the upper-case and the hidden name must match, while "x.ini.txt" has the
        // ending in the wrong place and "ini" lacks the dot.
        for (const char* name : {"a.ini", "B.INI", ".hidden.ini", "x.ini.txt", "c.txt", "ini"})
            m_folder.write(name, "x");
        std::filesystem::create_directory(m_folder.path() / "folder.ini");
    }
    void TearDown() override {
        std::filesystem::current_path(m_previous);
        EXPECT_EQ(platform::openHandleCount(), 0);
    }

    std::vector<std::string> search(const std::string& pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE h = FindFirstFileA(pattern.c_str(), &data);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        // The first call has already delivered an entry in data, so the name is stored before the
        // next one is asked for; a plain while loop would lose the first match.
        do {
            names.push_back(data.cFileName);
        } while (FindNextFileA(h, &data));
        EXPECT_TRUE(FindClose(h));
        return names;
    }

    setup_tests::TempFolder m_folder;
    std::filesystem::path m_previous;
};

TEST_F(FindFileATest, FindsMatchingNamesInNameOrder) {
    const std::string folder = platform::desktopPathFromHost(m_folder.path().string());
    using Names = std::vector<std::string>;
    // Matching ignores letter case but the order does not: '.' (0x2E) sorts before 'B' (0x42), and
    // 'B' before 'a' (0x61). The directory is reported along with the files.
    EXPECT_EQ(search(folder + "\\*.ini"), (Names{".hidden.ini", "B.INI", "a.ini", "folder.ini"}));
    EXPECT_EQ(search(folder + "\\?.txt"), (Names{"c.txt"}));
    EXPECT_EQ(search(folder + "\\*.exe"), Names{});
    EXPECT_EQ(search(folder + "\\missing\\*.ini"), Names{});
    EXPECT_EQ(search("C:\\*.ini"), Names{});

    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    EXPECT_EQ(search("*.ini"), (Names{".hidden.ini", "B.INI", "a.ini", "folder.ini"}));
}

TEST_F(FindFileATest, ReportsFoldersAndSizes) {
    ASSERT_TRUE(SetCurrentDirectoryA(platform::desktopPathFromHost(m_folder.path().string()).c_str()));
    m_folder.write("big.ini", std::string(1000, 'z'));
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA("b*.ini", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The pattern's lower-case b also matches "B.INI", which comes first because 'B' sorts before
    // 'b'.
    EXPECT_STREQ(data.cFileName, "B.INI");
    ASSERT_TRUE(FindNextFileA(h, &data));
    EXPECT_STREQ(data.cFileName, "big.ini");
    EXPECT_EQ(data.nFileSizeLow, 1000u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(FindNextFileA(h, &data));
    FindClose(h);

    h = FindFirstFileA("folder.*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
}

TEST_F(FindFileATest, CurrentDirectoryIsADesktopPath) {
    ASSERT_TRUE(SetCurrentDirectoryA(platform::desktopPathFromHost(m_folder.path().string()).c_str()));
    // The expected path is read back from the host instead of taken from m_folder, because the
    // temporary folder may be reached through a symbolic link.
    const std::string expected = platform::desktopPathFromHost(std::filesystem::current_path().string());
    char buffer[1024];
    // On success the result is the length without the terminating zero; for a buffer that is too
    // small it is one more.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(expected.substr(0, 3), "Z:\\");
    // Too small a buffer: the size needed, zero included, and nothing written.
    buffer[0] = 'Q';
    EXPECT_EQ(GetCurrentDirectoryA(4, buffer), expected.size() + 1);
    EXPECT_EQ(buffer[0], 'Q');

    ASSERT_TRUE(SetCurrentDirectoryA("folder.ini"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(m_folder.path() / "folder.ini"));
    EXPECT_FALSE(SetCurrentDirectoryA("missing"));
    EXPECT_FALSE(SetCurrentDirectoryA("D:\\"));
}

} // namespace
