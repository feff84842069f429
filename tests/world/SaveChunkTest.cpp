// The chunk frame: sizes written back, and reads held inside the chunk with the damaged-save reports.
#include "game/world/SaveChunk.h"

#include <gtest/gtest.h>

#include "engine/core/MemoryStream.h"
#include "tests/support/FatalCatcher.h"

namespace {

constexpr std::uint32_t kTest = chunkTag("TEST");
// Tags have four characters, so the short one is filled up with a blank, which also appears in the
// reports as "<Sub >".
constexpr std::uint32_t kSub = chunkTag("Sub ");
const std::string kCorrupt = "Invalid  format or save corrupted: ";

// Rewinds the stream and reads it to the end, so a test that cares about the position must check
// it before. Up to three bytes left over are ignored.
std::vector<std::uint32_t> words(MemoryStream& stream) {
    std::vector<std::uint32_t> out;
    stream.seek(0);
    while (stream.tell() + 4 <= stream.size())
        out.push_back(readU32(stream));
    return out;
}

CountedRef<MemoryStream> streamOfWords(std::initializer_list<std::uint32_t> values) {
    CountedRef<MemoryStream> stream = MemoryStream::create("test.sav");
    for (std::uint32_t value : values)
        writeU32(*stream, value);
    stream->seek(0);
    return stream;
}

// Opens a chunk with a version word after its tag and size. The two texts end up in the reports
// for a wrong tag and for an unknown version.
CountedRef<ChunkStream> openTest(Stream& stream) {
    return ChunkStream::openVersioned(stream, kTest, "Expected tag TEST", "Test");
}

TEST(SaveChunk, TagIsFirstCharacterInTheLowByte) {
    // 'L' is 0x4C and sits in the lowest byte, so a word written low byte first shows the tag in
    // reading order.
    EXPECT_EQ(chunkTag("LOCS"), 0x53434F4Cu);
    EXPECT_EQ(tagText(chunkTag("loc ")), "loc ");
}

TEST(SaveChunk, WriterFillsInSizeAndCountAfterTheBody) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    writeU32(*stream, 0xAAAAAAAA); // something before the chunk
    SaveChunkWriter chunk(*stream, kTest);
    writeU32(*stream, 0); // the count, known only at the end
    writeU32(*stream, 7);
    {
        // A plain chunk has no version word: its tag and size are followed directly by the body.
        SaveChunkWriter sub(*stream, kSub, ChunkForm::Plain);
        writeU32(*stream, 8);
        // The inner chunk is finished first, because its 12 bytes count towards the size of the
        // outer one.
        sub.finish();
    }
    // The list overwrites the first words of the body, here the 0 written as a placeholder.
    chunk.finish({2});
    // Filling in the size and count must put the position back at the end, or the next write would
    // land inside the chunk.
    EXPECT_EQ(stream->tell(), stream->size());
    // The size 24 covers what follows it: version 4, count 4, the word 7 with 4, and the inner
    // chunk with 8 bytes of header and 4 of body.
    EXPECT_EQ(words(*stream),
              (std::vector<std::uint32_t>{0xAAAAAAAA, kTest, 4 + 4 + 4 + 12, 0, 2, 7, kSub, 4, 8}));
}

TEST(SaveChunk, ReaderEndsExactlyAtTheChunksEnd) {
    CountedRef<MemoryStream> stream = streamOfWords({kTest, 12, 0, 5, 6, 99});
    CountedRef<ChunkStream> chunk = openTest(*stream);
    // The end is a position in the stream: 8 bytes of tag and size plus 12 make 20. The version is
    // already read, which leaves 8.
    EXPECT_EQ(chunk->end(), 20u);
    EXPECT_EQ(chunk->remaining(), 8u);
    EXPECT_EQ(readU32(*chunk), 5u);
    chunk->skipToEnd();
    EXPECT_EQ(stream->tell(), 20u);
    EXPECT_EQ(readU32(*stream), 99u);
}

TEST(SaveChunk, NestedChunksAreBoundByTheirHolder) {
    CountedRef<MemoryStream> stream = streamOfWords({kTest, 4 + 12, 0, kSub, 4, 1, 2});
    CountedRef<ChunkStream> chunk = openTest(*stream);
    CountedRef<ChunkStream> sub = ChunkStream::openPlain(*chunk);
    EXPECT_EQ(sub->tag(), kSub);
    EXPECT_EQ(readU32(*sub), 1u);
    EXPECT_FATAL(readU32(*sub), kCorrupt + "Unexpected end of chunk <Sub >");
    // Reading the inner chunk moved its holder along, to byte 24 where the holder ends. The 2 in
    // the stream lies behind both chunks and must stay out of reach.
    EXPECT_FATAL(readU32(*chunk), kCorrupt + "Unexpected end of chunk <TEST>");
}

TEST(SaveChunk, DamagedHeadersAndCounts) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> words;
        std::function<void(Stream&)> read;
        std::string fatal;
    };
    auto openOnly = [](Stream& s) { openTest(s); };
    // A version chunk needs 12 bytes before its tag is looked at. The size 0xFFFFFFFC plus the 8
    // bytes before it wraps to 4 in 32 bits, so a plain sum would seem to fit. In the seek row the
    // chunk ends at 12 while the stream has 16 bytes, so 13 is refused by the chunk's own bound.
    std::vector<Case> cases = {
        {"no room for a header", {kTest, 4}, openOnly, kCorrupt + "Expected tag TEST"},
        {"other tag", {kSub, 4, 0}, openOnly, kCorrupt + "Expected tag TEST"},
        {"version 1", {kTest, 4, 1}, openOnly, "Invalid object version 00000001: Test"},
        {"size past the stream", {kTest, 8, 0}, openOnly, kCorrupt + "Size of chunk <TEST> out of bounds"},
        {"size without room for the version",
         {kTest, 0, 0},
         openOnly,
         kCorrupt + "Size of chunk <TEST> out of bounds"},
        {"size near 2^32", {kTest, 0xFFFFFFFC, 0}, openOnly, kCorrupt + "Size of chunk <TEST> out of bounds"},
        {"sub-chunk past its holder",
         {kTest, 4 + 12, 0, kSub, 8, 1, 2},
         [](Stream& s) { ChunkStream::openPlain(*openTest(s)); },
         kCorrupt + "Size of chunk <Sub > out of bounds"},
        {"count of items that cannot fit",
         {kTest, 12, 0, 0x40000000, 1},
         [](Stream& s) {
             CountedRef<ChunkStream> chunk = openTest(s);
             // 0x40000000 items of 8 bytes make 2^33, which is 0 in 32 bits and would pass a check
             // done in that width.
             chunk->checkCount(readU32(*chunk), 8);
         },
         kCorrupt + "Count out of bounds in chunk <TEST>"},
        {"count times size beyond 32 bits",
         {kTest, 12, 0, 0xFFFFFFFF, 1},
         [](Stream& s) {
             CountedRef<ChunkStream> chunk = openTest(s);
             // In 32 bits this product wraps to 1, less than the 4 bytes left in the chunk.
             chunk->checkCount(readU32(*chunk), 0xFFFFFFFF);
         },
         kCorrupt + "Count out of bounds in chunk <TEST>"},
        {"seek past the end",
         {kTest, 4, 0, 1},
         [](Stream& s) { openTest(s)->seek(13); },
         kCorrupt + "Unexpected end of chunk <TEST>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedRef<MemoryStream> stream = MemoryStream::create("test.sav");
        for (std::uint32_t w : c.words)
            writeU32(*stream, w);
        stream->seek(0);
        EXPECT_FATAL(c.read(*stream), c.fatal);
    }
}

TEST(SaveChunk, CountThatFitsExactlyIsAccepted) {
    // Two items of 8 bytes need exactly the 16 that remain after the version and the count, so the
    // bound itself is still allowed.
    CountedRef<MemoryStream> stream = streamOfWords({kTest, 4 + 4 + 16, 0, 2, 1, 2, 3, 4});
    CountedRef<ChunkStream> chunk = openTest(*stream);
    std::uint32_t count = readU32(*chunk);
    EXPECT_NO_FATAL(chunk->checkCount(count, 8));
}

} // namespace
