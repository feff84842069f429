// File, memory and window streams, whole-stream reading and the line reader.
#include "engine/core/Stream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/FileStream.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceStream.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// Checks file streams, growing memory streams, windows onto a parent stream, and the splitting of
// a buffer into lines. File streams count their opens and hold a handle only while the count is
// above zero; a window passes its opens on to its parent, and the whole-stream reader opens for
// itself, so these calls nest. The fixture compares the platform's handle count after each of its
// tests with the one before, so a leaked handle fails that test.
class FileStreams : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(platform::openHandleCount(), m_handlesBefore); }

    TempDeviceRoot m_root;
    // Declared after m_root so that the count is taken once the root exists.
    int m_handlesBefore = platform::openHandleCount();
};

TEST_F(FileStreams, OpensAreCounted) {
    m_root.put("f.txt", "abc");
    CountedRef<FileStream> s = openFileStream("\\f.txt", 'r');
    EXPECT_FALSE(s->isOpen());
    s->open();
    s->open();
    s->close();
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(platform::openHandleCount(), m_handlesBefore + 1);
    s->close();
    EXPECT_FALSE(s->isOpen());
    EXPECT_EQ(platform::openHandleCount(), m_handlesBefore);
    s->close(); // closing a closed stream does nothing
    EXPECT_FALSE(s->isOpen());
    // Destroying an open stream closes its handle whatever the count.
    s->open();
    s->open();
    s.reset();
}

TEST_F(FileStreams, CreatedFileKeepsItsContentWhenReopened) {
    CountedRef<FileStream> s = openFileStream("\\new.dat", 'C');
    s->open();
    s->write("hello", 5);
    s->close();
    // Opening again must not create the file anew, or hello would be gone.
    s->open();
    s->seek(0);
    char buf[5];
    s->read(buf, 5);
    s->close();
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(m_root.get("new.dat"), "hello");
}

TEST_F(FileStreams, PositionIsTheStreamsOwn) {
    m_root.put("f.txt", "0123456789");
    CountedRef<FileStream> s = openFileStream("\\F.TXT", 'r');
    StreamGuard guard(s);
    char c;
    // Reading byte 7 leaves the position at 8; skipping by -6 gives 2, and each digit in the file
    // equals its offset.
    s->seek(7);
    s->read(&c, 1);
    EXPECT_EQ(c, '7');
    EXPECT_EQ(s->tell(), 8u);
    s->skip(-6);
    s->read(&c, 1);
    EXPECT_EQ(c, '2');
}

// The size is known without an open. The first call's answer is kept while the file grows from 3
// to 6 bytes, until setFile drops it; a missing file has size 0.
TEST_F(FileStreams, SizeComesFromTheDirectoryAndIsCached) {
    m_root.put("f.txt", "abc");
    CountedRef<FileStream> s = openFileStream("\\f.txt", 'x');
    EXPECT_EQ(s->size(), 3u);
    m_root.put("f.txt", "abcdef");
    EXPECT_EQ(s->size(), 3u);
    s->setFile("\\f.txt", 'r');
    EXPECT_EQ(s->size(), 6u);
    EXPECT_EQ(openFileStream("\\missing.txt", 'r')->size(), 0u);
}

TEST_F(FileStreams, ModesOpenAsTheirLettersSay) {
    // 'r' needs the file; any letter but 'r' and 'c' opens or creates it without truncating.
    EXPECT_FATAL(openFileStream("\\none.txt", 'r')->open(), "Open error in \\none.txt");
    m_root.put("keep.txt", "keep");
    CountedRef<FileStream> s = openFileStream("\\keep.txt", 'a');
    s->open();
    s->close();
    EXPECT_EQ(m_root.get("keep.txt"), "keep");
    s = openFileStream("\\made.txt", 'w');
    s->open();
    s->close();
    EXPECT_TRUE(m_root.has("made.txt"));
}

TEST_F(FileStreams, ShortReadsAndFailedWritesAreFatal) {
    m_root.put("f.txt", "abc");
    CountedRef<FileStream> s = openFileStream("\\f.txt", 'r');
    char buf[8];
    EXPECT_FATAL(s->read(buf, 1), "Read error in \\f.txt"); // not open
    StreamGuard guard(s);
    EXPECT_FATAL(s->read(buf, 4), "Read error in \\f.txt");
    EXPECT_FATAL(s->write("x", 1), "Write error in \\f.txt");
    // Sets the position again, so the next read does not depend on where the failed one left it.
    s->seek(0);
    s->read(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST(MemoryStreams, GrowReadAndName) {
    CountedRef<MemoryStream> m = MemoryStream::create();
    EXPECT_EQ(m->name(), "<Memory Stream>");
    EXPECT_EQ(MemoryStream::create("save")->name(), "save");
    // Seeking past the end is allowed; the write then fills the gap with zeros, so 10 + 2 gives 12
    // bytes.
    m->seek(10);
    m->write("xy", 2);
    EXPECT_EQ(m->size(), 12u);
    m->seek(0);
    char buf[12];
    m->read(buf, 12);
    EXPECT_EQ(std::string(buf, 12), std::string(10, '\0') + "xy");
    EXPECT_FATAL(m->read(buf, 1), "Read error in <Memory Stream>");
    m->seek(11);
    EXPECT_FATAL(m->read(buf, 2), "Read error in <Memory Stream>");
    // data() points at the current position and gives null at 20, beyond the 12 bytes.
    m->seek(20);
    EXPECT_EQ(m->data(), nullptr);
    m->resize(4);
    EXPECT_EQ(m->tell(), 20u) << "resize leaves the position";
    m->seek(2);
    EXPECT_EQ(std::memcmp(m->data(), "\0\0", 2), 0);
    EXPECT_TRUE(m->isOpen());
}

// The window covers parent bytes 3 to 6, "3456", and counts positions from its own start. Reads
// and writes must end within its 4 bytes: 3 bytes from position 2 would reach 5 and fail, although
// the parent has more.
TEST(ResourceStreams, WindowOntoParent) {
    CountedRef<MemoryStream> parent = MemoryStream::create("pack");
    parent->write("0123456789", 10);
    CountedRef<ResourceStream> w = ResourceStream::create(parent, 3, 4, "forms\\a.txt");
    EXPECT_EQ(w->name(), "Resource <forms\\a.txt> of pack");
    EXPECT_EQ(ResourceStream::create(MemoryStream::create(), 32, 100)->name(),
              "Resource [32; 100] of <Memory Stream>");
    EXPECT_EQ(w->size(), 4u);
    char buf[4];
    w->seek(1);
    w->read(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "456");
    EXPECT_EQ(w->tell(), 4u);
    w->seek(2);
    EXPECT_FATAL(w->read(buf, 3), "Read error in Resource <forms\\a.txt> of pack");
    EXPECT_FATAL(w->write("abc", 3), "Write error in Resource <forms\\a.txt> of pack");
    // As a signed number this position is -16, which must not pass for one below 4.
    w->seek(0xFFFFFFF0u);
    EXPECT_FATAL(w->read(buf, 1), "Read error in Resource <forms\\a.txt> of pack");
    w->seek(0);
    w->write("ab", 2);
    parent->seek(3);
    parent->read(buf, 4);
    EXPECT_EQ(std::string(buf, 4), "ab56");
}

TEST_F(FileStreams, WindowOpensCountOnTheParent) {
    m_root.put("pack.dat", "header--data");
    CountedRef<FileStream> file = openFileStream("\\pack.dat", 'r');
    CountedRef<ResourceStream> w = ResourceStream::create(file.get(), 8, 4, "x");
    w->open();
    EXPECT_TRUE(file->isOpen());
    // readWholeStream opens and closes the window once more on top of the open above, so the file
    // stays open until w->close().
    ReadBuffer whole = readWholeStream(w.get());
    EXPECT_EQ(std::string(whole.data(), whole.size()), "data");
    EXPECT_TRUE(file->isOpen()) << "the window's own open still holds";
    w->close();
    EXPECT_FALSE(file->isOpen());
}

TEST_F(FileStreams, ReadWholeStreamAndWords) {
    // The length is given because the text has zero bytes, where a plain C string would end.
    m_root.put("w.bin", std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x78\x56\x34\x12", 12));
    ReadBuffer b = readWholeStream(openFileStream("\\w.bin", 'r').get());
    EXPECT_EQ(b.size(), 12u);
    EXPECT_EQ(b.position, 0u);
    CountedRef<Stream> s = openFileStream("\\w.bin", 'r').get();
    StreamGuard guard(s);
    std::uint32_t words[3];
    readWords(s, words, 3);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[1], 0xFFFFFFFFu);
    EXPECT_EQ(words[2], 0x12345678u);
    readWords(nullptr, words, 3); // a null stream is skipped
    EXPECT_EQ(readWholeStream(openFileStream("\\empty", 'c').get()).size(), 0u);
}

// A line ends at \r or \n, and one \n right after it belongs to the same ending. So \n\n is a
// single ending, \n\n\n leaves an empty line between, and \r\r or \n\r are two endings. A final
// terminator adds no extra line.
TEST(ReadLine, EachTerminatorEndsOneLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\n\nb", {"a", "", "b"}},
        {"\r\r", {"", ""}},
        {"", {}},
        {"only", {"only"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        ReadBuffer b = bufferFromText(c.text);
        std::vector<std::string> lines;
        while (!b.atEnd())
            lines.push_back(readLine(b));
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(std::string(c.text));
    }
}

} // namespace
