// The SPLS chunk: its bytes for a known book, the way back, and damaged books refused.
#include <gtest/gtest.h>

#include "game/world/SaveChunk.h"
#include "game/world/SpellContainer.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ChunkBytes.h"

namespace {

// The tag that opens a spell chunk; the other one below serves as a valid tag in the wrong place.
const std::uint32_t kSpls = chunkTag("SPLS");
const std::uint32_t kTime = chunkTag("TIME");

TEST(SpellChunk, TheBooksBytesAndTheWayBack) {
    SpellContainer book;
    book.add("TimeStopSpell", 1);
    book.add("FireballSpell", 2);
    // Brings the count to 0 without dropping the entry. The two ids were also added against their
    // alphabetical order, so the bytes show the sorting.
    book.remove("TimeStopSpell", 1);
    CountedRef<MemoryStream> stream = MemoryStream::create();
    // Two bytes ahead of the chunk show that saving starts at the current position, not at the
    // beginning of the stream.
    stream->write("xy", 2);
    book.save(*stream);
    EXPECT_EQ(stream->tell(), stream->size());
    // Entries in id order, the one at 0 included.
    const std::string expected = Bytes()
                                     .raw("xy")
                                     .word(kSpls)
                                     .word(4 + 4 + 2 * (2 + 13 + 4))
                                     .word(0)
                                     .word(2)
                                     .text("FireballSpell")
                                     .word(2)
                                     .text("TimeStopSpell")
                                     .word(0)
                                     .str();
    // The size word covers what follows it: version 4, count 4 and two entries of 19 (length 2, id
    // 13, number 4), in all 46. Tag and size word are not counted.
    EXPECT_EQ(contents(*stream), expected);

    SpellContainer loaded;
    // A spell the saved book lacks: it must be gone after loading, which replaces the book and
    // does not merge into it.
    loaded.add("CloneSpell", 4);
    stream->seek(2);
    loaded.load(*stream);
    EXPECT_EQ(loaded.entries(), book.entries());
    // 2 fireballs and 0 time stops.
    EXPECT_EQ(loaded.total(), 2);
    EXPECT_EQ(stream->tell(), stream->size());

    // An empty book still writes a whole chunk, with size 8 for version and count alone.
    SpellContainer empty;
    CountedRef<MemoryStream> none = MemoryStream::create();
    empty.save(*none);
    EXPECT_EQ(contents(*none), Bytes().word(kSpls).word(8).word(0).word(0).str());
}

TEST(SpellChunk, DamagedBooksAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string fatal;
    };
    // Each row breaks one rule and names the error it must raise. An entry with id "X" takes 2 + 1
    // + 4 = 7 bytes, so two need 8 + 14. The size of 40 has only 8 bytes behind it. 0x7FFFFFFF and
    // 1 are each valid, but their sum passes int, so the second entry, Y, is blamed. The bytes 0
    // and 1 are a length of 256, lowest byte first; the explicit 2 keeps the leading zero from
    // ending the string.
    const Case cases[] = {
        {"another tag", Bytes().word(kTime).word(8).word(0).word(0).str(),
         kCorrupt + "Cant load spells. Expected tag SPLS"},
        {"version 1", Bytes().word(kSpls).word(8).word(1).word(0).str(),
         "Invalid object version 00000001: Spell Container"},
        {"a count past the chunk", Bytes().word(kSpls).word(8).word(0).word(0x10000000).str(),
         kCorrupt + "Count out of bounds in chunk <SPLS>"},
        {"a size past the stream", Bytes().word(kSpls).word(40).word(0).word(0).str(),
         kCorrupt + "Size of chunk <SPLS> out of bounds"},
        {"cut in the header", Bytes().word(kSpls).word(8).str(),
         kCorrupt + "Cant load spells. Expected tag SPLS"},
        {"a negative count", Bytes().word(kSpls).word(8 + 2 + 1 + 4).word(0).word(1).text("X").word(-1).str(),
         kCorrupt + "Cant load spells. Bad entry <X>"},
        {"an id twice",
         Bytes().word(kSpls).word(8 + 14).word(0).word(2).text("X").word(1).text("X").word(1).str(),
         kCorrupt + "Cant load spells. Bad entry <X>"},
        {"a total past int",
         Bytes().word(kSpls).word(8 + 14).word(0).word(2).text("X").word(0x7FFFFFFF).text("Y").word(1).str(),
         kCorrupt + "Cant load spells. Bad entry <Y>"},
        {"bytes after the entries", Bytes().word(kSpls).word(9).word(0).word(0).raw("z").str(),
         kCorrupt + "Cant load spells. Chunk size does not match its entries"},
        {"an id longer than 255",
         Bytes().word(kSpls).word(8 + 6).word(0).word(1).raw(std::string("\0\1", 2)).word(0).str(),
         kCorrupt + "String too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedRef<MemoryStream> stream = streamOf(c.bytes);
        // A new book for each row, so entries read before one error cannot affect the next.
        SpellContainer book;
        EXPECT_FATAL(book.load(*stream), c.fatal);
    }
}

} // namespace
