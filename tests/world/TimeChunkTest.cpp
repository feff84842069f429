// The TIME chunk: its bytes for a known state, the way back with the rules of the configuration, and
// damaged chunks refused.
#include <gtest/gtest.h>

#include "game/world/SaveChunk.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ChunkBytes.h"
#include "tests/world/TimeTestSupport.h"

namespace {

// Saves a TimeSystem in a known state, compares the chunk byte by byte, and loads it into a second
// object. The refusal test builds chunks by hand and changes the tag, size, version or contents. A
// chunk is a tag and a size, then six words and the unit's name with a two-byte length. The size
// counts what follows it, so a name of 7 letters gives 24 + 2 + 7 = 33.
const std::uint32_t kSpls = chunkTag("SPLS");
const std::uint32_t kTime = chunkTag("TIME");

class TimeChunk : public ::testing::Test, public TimeFixture {};

TEST_F(TimeChunk, TheTimesBytesAndTheWayBackWithTheRulesOfTheConfiguration) {
    loadRules(4, 7, 600);
    // Twenty steps make five days, which takes 600 down to 595, a multiple of 7, so the first week
    // ends here.
    for (int i = 0; i < 4 * 5; ++i)
        time().countStep(false);
    time().countStep(false);
    // The time stop is added after the extra step, because that step would otherwise use up one of
    // it and not count towards the day.
    time().addTimeStop(2);
    CountedRef<MemoryStream> stream = MemoryStream::create();
    time().save(*stream);
    // The unit is drawn at random when the week ends, so the expected bytes are built from the one
    // actually drawn.
    const NarrowString unit = time().unitOfWeek();
    const std::string expected = Bytes()
                                     .word(kTime)
                                     .word(24 + 2 + std::uint32_t(unit.size()))
                                     .word(0)
                                     .word(595)
                                     .word(1)
                                     .word(1)
                                     .word(2)
                                     .word(0)
                                     .text(unit)
                                     .str();
    EXPECT_EQ(contents(*stream), expected);

    // The rules come from the configuration in use, not from the chunk.
    loadRules(9, 5, 10);
    TimeSystem loaded;
    // Saving leaves the position behind the chunk, so the stream is rewound before the load.
    stream->seek(0);
    loaded.load(*stream);
    EXPECT_EQ(loaded.stepsPerDay(), 9);
    EXPECT_EQ(loaded.daysPerWeek(), 5);
    EXPECT_EQ(loaded.daysLeft(), 595);
    EXPECT_EQ(loaded.week(), 1);
    EXPECT_EQ(loaded.stepsToday(), 1);
    EXPECT_EQ(loaded.timeStop(), 2);
    EXPECT_EQ(loaded.unitOfWeek(), unit);
    EXPECT_EQ(stream->tell(), stream->size());
    CountedRef<MemoryStream> again = MemoryStream::create();
    loaded.save(*again);
    EXPECT_EQ(contents(*again), expected);
}

TEST_F(TimeChunk, DamagedTimesAreRefused) {
    loadRules(4, 7, 600);
    // The size is passed separately from the contents, so that a case can make the two disagree.
    auto chunk = [](std::uint32_t tag, std::uint32_t size, std::uint32_t version, const std::string& unit,
                    const std::string& tail = {}) {
        return Bytes()
            .word(tag)
            .word(size)
            .word(version)
            .word(1)
            .word(2)
            .word(3)
            .word(4)
            .word(0)
            .text(unit)
            .raw(tail);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string fatal;
    };
    // The full chunk of "Archers" has size 33. A size of 34 runs past the stream when nothing
    // follows, but with "!" behind it the chunk fits and one byte stays unread. A size of 32 cuts
    // off the last letter, and 24 leaves no room for the text's length.
    const Case cases[] = {
        {"another tag", chunk(kSpls, 33, 0, "Archers").str(), kCorrupt + "Expected tag TIME"},
        {"version 2", chunk(kTime, 33, 2, "Archers").str(), "Invalid object version 00000002: Time"},
        {"a size past the stream", chunk(kTime, 34, 0, "Archers").str(),
         kCorrupt + "Size of chunk <TIME> out of bounds"},
        {"a size that ends in the text", chunk(kTime, 32, 0, "Archers").str(),
         kCorrupt + "Unexpected end of chunk <TIME>"},
        {"a byte after the text", chunk(kTime, 34, 0, "Archers", "!").str(),
         kCorrupt + "Size of chunk <TIME> does not match its contents"},
        {"cut before the text",
         Bytes().word(kTime).word(24).word(0).word(1).word(2).word(3).word(4).word(0).str(),
         kCorrupt + "Unexpected end of chunk <TIME>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedRef<MemoryStream> stream = streamOf(c.bytes);
        TimeSystem loaded;
        EXPECT_FATAL(loaded.load(*stream), c.fatal);
    }
}

} // namespace
