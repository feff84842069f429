// The device's file calls: open modes, read/write/seek, paths below the root, delete, move, folders.
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/DeviceRoot.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// Each test gets a device root of its own in a temporary folder. TearDown compares the number of
// open handles with the count taken at construction, so a test has to close whatever it opens.
class Files : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(platform::openHandleCount(), m_handlesBefore) << "a handle leaked"; }

    // Returns "<missing>" when the file can't be opened, which keeps that apart from an empty
    // file. The text is cut to the bytes really read.
    std::string readAll(LPCWSTR name) {
        HANDLE h = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string out(GetFileSize(h, nullptr), '\0');
        DWORD got = 0;
        ReadFile(h, out.data(), DWORD(out.size()), &got, nullptr);
        CloseHandle(h);
        return out.substr(0, got);
    }

    TempDeviceRoot m_root;
    int m_handlesBefore = platform::openHandleCount();
};

TEST_F(Files, WriteSeekReadRoundTrip) {
    HANDLE h =
        CreateFileW(u"\\save.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    // After writing, the position is 11, at the end; without this seek the read would find
    // nothing.
    EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, 5, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "world");
    // Reading "world" moved the position from 6 to 11, so -5 leads back to 6. One before the end
    // is 10, and -20 from there would be negative, which is refused.
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_CURRENT), 6u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_END), 10u);
    EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    // Reading at the end succeeds with fewer bytes: the caller decides whether that is an error.
    SetFilePointer(h, 0, nullptr, FILE_END);
    ASSERT_TRUE(ReadFile(h, buf, 4, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(CloseHandle(h));
    // The handle is no longer valid after the first close, so a second close has to fail.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(m_root.get("save.dat"), "hello world");
}

TEST_F(Files, AccessIsChecked) {
    m_root.put("f.txt", "abc");
    char buf[4];
    // Starts at 9 so that the check below shows the refused write setting the count to 0.
    DWORD n = 9;
    HANDLE r = CreateFileW(u"\\f.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
    EXPECT_EQ(n, 0u);
    CloseHandle(r);
    HANDLE w = CreateFileW(u"\\f.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(ReadFile(w, buf, 1, &n, nullptr));
    CloseHandle(w);
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buf, 1, &n, nullptr));
    EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
}

// Pairs each disposition with a present and an absent file; 0 and 99 are not valid ones and must
// neither open nor change anything. A null contentAfter means that no file may exist, an empty
// string that an empty one must.
TEST_F(Files, Dispositions) {
    struct Case {
        DWORD disposition;
        bool existsBefore;
        bool opens;
        const char* contentAfter; // what the file holds after open and close
    } cases[] = {
        {CREATE_NEW, false, true, ""},
        {CREATE_NEW, true, false, "old"},
        {CREATE_ALWAYS, false, true, ""},
        {CREATE_ALWAYS, true, true, ""},
        {OPEN_EXISTING, false, false, nullptr},
        {OPEN_EXISTING, true, true, "old"},
        {OPEN_ALWAYS, false, true, ""},
        {OPEN_ALWAYS, true, true, "old"},
        {TRUNCATE_EXISTING, false, false, nullptr},
        {TRUNCATE_EXISTING, true, true, ""},
        {0, true, false, "old"},
        {99, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " exists " << c.existsBefore);
        // Clears what the previous case left; removing a file that isn't there is no error.
        std::filesystem::remove(m_root.path() / "root" / "d.txt");
        if (c.existsBefore)
            m_root.put("d.txt", "old");
        HANDLE h =
            CreateFileW(u"\\d.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        // This also runs for the cases that were refused, with INVALID_HANDLE_VALUE; the result is
        // not looked at.
        CloseHandle(h);
        EXPECT_EQ(m_root.has("d.txt"), c.contentAfter != nullptr);
        if (c.contentAfter) {
            EXPECT_EQ(m_root.get("d.txt"), c.contentAfter);
        }
    }
}

TEST_F(Files, PathsIgnoreLetterCaseAndAcceptBothSeparators) {
    m_root.put("Forms/Main/form.txt", "form");
    // In the last path "x" is no existing folder: "x\.." cancels out in the text of the path,
    // before the host is asked.
    for (LPCWSTR path : {u"\\Forms\\Main\\form.txt", u"\\FORMS\\main\\FORM.TXT", u"forms\\main\\form.txt",
                         u"\\forms/Main//form.txt", u"\\Forms\\.\\x\\..\\Main\\form.txt"}) {
        EXPECT_EQ(readAll(path), "form")
            << std::string(path, path + std::char_traits<char16_t>::length(path));
    }
    // A new file in an existing folder lands in that folder, under the name as given.
    HANDLE h = CreateFileW(u"\\FORMS\\MAIN\\New.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(m_root.has("Forms/Main/New.txt"));
    // Names outside ASCII fold too; the host keeps them in UTF-8.
    m_root.put("\xC3\xA9t\xC3\xA9.txt", "summer");
    // The capital U+00C9 has to match U+00E9, which the host name holds as the bytes C3 A9.
    EXPECT_EQ(readAll(u"\\\u00C9T\u00C9.TXT"), "summer");
}

TEST_F(Files, PathsThatLeaveTheRootAreMissing) {
    m_root.write("outside.txt", "secret"); // beside the root, in its parent folder
    m_root.put("in/x.txt", "x");
    // The last path climbs out and comes back to a file that exists. It is refused too, so the
    // climb itself counts and not where the path ends.
    for (LPCWSTR path : {u"..\\outside.txt", u"\\..\\outside.txt", u"\\in\\..\\..\\outside.txt",
                         u"../outside.txt", u"\\in\\..\\..\\root\\in\\x.txt"}) {
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        EXPECT_EQ(CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        // CREATE_ALWAYS would empty or create the target, so a path that slipped through would
        // change outside.txt, which is read again after the loop.
        EXPECT_EQ(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(DeleteFileW(path));
        // The source is valid, so only the target can be the reason for refusal; in/x.txt must
        // still be there afterwards.
        EXPECT_FALSE(MoveFileW(u"\\in\\x.txt", path));
    }
    EXPECT_EQ(m_root.read("outside.txt"), "secret");
    EXPECT_TRUE(m_root.has("in/x.txt"));
}

TEST_F(Files, InvalidNamesAndFoldersAreNotFiles) {
    m_root.put("dir/a.txt", "a");
    // OPEN_ALWAYS creates an absent file, so absence alone can't explain the failures. The paths
    // are a folder, the root, two names with wildcards, a missing parent and a file used as a
    // folder.
    for (LPCWSTR path :
         {u"\\dir", u"\\", u"\\dir\\a?.txt", u"\\dir\\*", u"\\missing\\a.txt", u"\\dir\\a.txt\\b"}) {
        EXPECT_EQ(CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
                  INVALID_HANDLE_VALUE);
    }
    EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileAttributesW(u"\\DIR"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"\\dir\\A.TXT"), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Files, DeleteMoveAndFolders) {
    m_root.put("a.txt", "A");
    m_root.put("b.txt", "B");
    // MoveFileW doesn't replace an existing target; only the MOVEFILE_REPLACE_EXISTING call
    // further down does.
    EXPECT_FALSE(MoveFileW(u"\\a.txt", u"\\b.txt"));
    EXPECT_FALSE(MoveFileW(u"\\a.txt", u"\\B.TXT")) << "the target exists under another case";
    EXPECT_FALSE(MoveFileW(u"\\none.txt", u"\\c.txt"));
    EXPECT_TRUE(MoveFileW(u"\\A.TXT", u"\\c.txt"));
    EXPECT_EQ(m_root.get("c.txt"), "A");
    EXPECT_FALSE(m_root.has("a.txt"));
    // The target name matches the source itself when case is ignored, and this must not count as a
    // target that exists.
    EXPECT_TRUE(MoveFileW(u"\\c.txt", u"\\C.txt")) << "a change of case only";
    EXPECT_EQ(m_root.get("C.txt"), "A");

    EXPECT_TRUE(MoveFileExW(u"\\C.txt", u"\\b.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(m_root.get("b.txt"), "A");
    EXPECT_FALSE(m_root.has("C.txt"));

    EXPECT_TRUE(CreateDirectoryW(u"\\Saves", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"\\SAVES", nullptr));
    // Just the last folder of a path is created; the parent has to be there.
    EXPECT_FALSE(CreateDirectoryW(u"\\no\\such", nullptr));
    // The folder was made as "Saves", and the file must go into it, not into a second folder
    // "saves".
    EXPECT_TRUE(MoveFileW(u"\\b.txt", u"\\saves\\b.txt"));
    EXPECT_EQ(m_root.get("Saves/b.txt"), "A");

    EXPECT_TRUE(DeleteFileW(u"\\SAVES\\B.TXT"));
    EXPECT_FALSE(DeleteFileW(u"\\saves\\b.txt"));
    EXPECT_FALSE(DeleteFileW(u"\\saves")) << "a folder is not a file";
}

TEST(ModuleFileName, IsTheProgramInTheRoot) {
    char16_t buf[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buf, MAX_PATH), 11u);
    EXPECT_EQ(std::u16string(buf), u"\\Orvane.exe");
    char16_t shortBuf[5];
    // The name needs 11 units and a terminator. When cut, the result is the buffer size, 5,
    // although only four units and the terminator fit.
    EXPECT_EQ(GetModuleFileNameW(nullptr, shortBuf, 5), 5u);
    EXPECT_EQ(std::u16string(shortBuf), u"\\Orv");
}

} // namespace
