// The read-only registry view over its text file: lookups, types, sizes and malformed lines.
#include "platform/desktop/Registry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/desktop/RegistryFile.h"
#include "tests/setup/TempFolder.h"

namespace {

// Exercises registry calls that are answered from a text file with one value per line. A test
// writes the file, opens a key through the Windows-style functions and queries values from it,
// checking the error codes and sizes that a caller depends on. The last test goes straight to the
// parser, to see which lines it keeps and how it describes the ones it rejects. The registry file
// is a process-wide setting, so the default is put back after each fixture test, and all opened
// keys must be closed by then.
constexpr const char* kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

class RegistryTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(platform::openRegistryKeyCount(), 0);
        platform::setRegistryFile(platform::defaultRegistryFile());
    }
    void useRegistry(const std::string& text) { platform::setRegistryFile(m_folder.write("registry", text)); }

    setup_tests::TempFolder m_folder;
};

TEST_F(RegistryTest, ReadsTheDefaultStringValue) {
    // The text has a comment line and Windows line ends: the first must be skipped, and the
    // carriage return must not end up in the value.
    useRegistry(
        "# the manager\r\n"
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE\t@\t"
        "REG_SZ\tZ:\\opt\\orvane\\bin\\orvane-appmgr\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppPaths, 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[64] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    // A null name asks for the key's default value, written "@" in the file. The size goes in as
    // the buffer's capacity and comes back as the bytes used.
    ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(buffer, "Z:\\opt\\orvane\\bin\\orvane-appmgr");
    EXPECT_EQ(size, std::strlen(buffer) + 1); // the terminating zero is part of the value
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, KeysAndNamesIgnoreLetterCaseAndTheLastLineWins) {
    // Both lines name the same value: the second differs in letter case and has a backslash at the
    // end of its key. If that backslash counted, the lines would be two keys and the query would
    // find "first".
    useRegistry("HKEY_LOCAL_MACHINE\\Software\\Orvane\tPath\tREG_SZ\tfirst\n"
                "hkey_local_machine\\SOFTWARE\\ORVANE\\\tpath\tREG_SZ\tsecond\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\orvane", 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[16] = {};
    DWORD size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "PATH", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "second");
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingFileKeyOrValue) {
    platform::setRegistryFile(m_folder.file("absent"));
    // Starts as a non-null value, so the check below shows that a failed open really clears the
    // handle.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppPaths, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    useRegistry("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\tName\tREG_SZ\tx\n");
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\C", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // "Bx" begins with the name of an existing key. Keys must be compared by whole parts, or this
    // would be found as a piece of A\B.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\Bx", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A key that only holds subkeys exists, and a subkey opens from it.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    // Key A exists just through its subkey and holds no values, so even its default value is
    // missing.
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    HKEY sub = nullptr;
    ASSERT_EQ(RegOpenKeyExA(key, "B", 0, KEY_READ, &sub), ERROR_SUCCESS);
    // With a null data pointer the call succeeds and reports the size alone: one character and the
    // zero make 2.
    EXPECT_EQ(RegQueryValueExA(sub, "Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(RegQueryValueExA(sub, "Other", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(sub);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DwordValuesAndTheirType) {
    // A number may be written in hexadecimal with 0x or in decimal, and both are delivered as a
    // 4-byte integer. The second query reuses size, which still holds 4 from the first.
    useRegistry("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\tCount\tREG_DWORD\t0x01020304\n"
                "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\tTen\tREG_DWORD\t10\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value, type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(value, 0x01020304u);
    ASSERT_EQ(RegQueryValueExA(key, "Ten", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 10u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, SmallBufferGivesMoreDataAndTheSizeNeeded) {
    useRegistry("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\t@\tREG_SZ\tabcdef\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[8];
    // Fills the buffer with a known letter, so that a partial copy by the failing call would be
    // seen.
    std::memset(buffer, 'Q', sizeof buffer);
    // "abcdef" has 6 characters and needs 7 bytes with its zero. The call must refuse to cut the
    // zero off, and it overwrites size with 7, which the caller can use to try again.
    DWORD size = 6; // one short of the zero
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(buffer[0], 'Q') << "nothing is written on failure";
    size = 7; // exactly fills the buffer
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "abcdef");
    // A buffer without a size gives the call no way to know how much room there is.
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ReadOnlyAndHandleChecks) {
    useRegistry("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\t@\tREG_SZ\tx\n");
    HKEY key = nullptr;
    constexpr REGSAM kSetValue = 0x0002;
    // The key exists, so the refusal comes from the requested write access and not from a failed
    // lookup.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, KEY_READ | kSetValue, &key),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(0x1234), "SOFTWARE\\A", 0, KEY_READ, &key),
              ERROR_INVALID_HANDLE);
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The variable still holds the old handle value after the close. Using it again, for a second
    // close or for a query, has to be noticed and reported.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST(RegistryFile, MalformedLinesAreIgnoredAndNamed) {
    auto file = platform::RegistryFile::parse("HKEY_LOCAL_MACHINE\\A\tgood\tREG_SZ\tdata\twith tab\n"
                                              "HKEY_LOCAL_MACHINE\\A\tno type\n"
                                              "HKEY_NOWHERE\\A\tx\tREG_SZ\ty\n"
                                              "HKEY_LOCAL_MACHINE\\A\tx\tREG_BINARY\t00\n"
                                              "HKEY_LOCAL_MACHINE\\A\tx\tREG_DWORD\t4294967296\n"
                                              "HKEY_LOCAL_MACHINE\\A\tx\tREG_DWORD\t12ab\n"
                                              "\n"
                                              "HKEY_LOCAL_MACHINE\\A\tempty\tREG_SZ\t");
    ASSERT_EQ(file.values.size(), 2u);
    // The data is everything after the third tab, so further tabs belong to it. The length 14 is
    // 13 characters plus the stored zero, given explicitly because a string built from the literal
    // alone would stop at that zero.
    EXPECT_EQ(std::string(file.values[0].data.begin(), file.values[0].data.end()),
              std::string("data\twith tab\0", 14));
    EXPECT_EQ(file.values[1].data, std::vector<BYTE>{0});
    ASSERT_EQ(file.problems.size(), 5u);
    EXPECT_EQ(file.problems[0], "line 2: expected key, name, type and data separated by tabs");
    EXPECT_EQ(file.problems[1], "line 3: unknown root key");
    EXPECT_EQ(file.problems[2], "line 4: unknown type 'REG_BINARY'");
    EXPECT_EQ(file.problems[3], "line 5: REG_DWORD data is not a 32-bit number");
    EXPECT_EQ(file.problems[4], "line 6: REG_DWORD data is not a 32-bit number");
}

} // namespace
