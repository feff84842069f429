// Stream strings: their bytes, round trips, the 255-character limit and damaged lengths.
#include "game/world/StreamStrings.h"

#include <gtest/gtest.h>

#include "engine/core/MemoryStream.h"
#include "game/world/SaveErrors.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Reads the whole stream from its start and leaves the position at the end, so callers must seek
// back to 0 before they read a string.
std::vector<unsigned char> bytesOf(MemoryStream& stream) {
    stream.seek(0);
    std::vector<unsigned char> bytes(stream.size());
    if (!bytes.empty())
        stream.read(bytes.data(), stream.size());
    return bytes;
}

// Returns the stream rewound and ready to read. The name matters: read errors quote it as
// "Save.sav".
CountedRef<MemoryStream> streamOf(const std::vector<unsigned char>& bytes) {
    CountedRef<MemoryStream> stream = MemoryStream::create("Save.sav");
    if (!bytes.empty())
        stream->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    stream->seek(0);
    return stream;
}

TEST(StreamStrings, NarrowBytesAndRoundTrips) {
    struct Case {
        NarrowString text;
        std::vector<unsigned char> bytes;
    };
    // Empty `bytes` means that only the size and the round trip are checked, as for the Knights
    // text. The accented case shows that characters above 0x7F are stored as single bytes,
    // unchanged.
    const Case cases[] = {
        {"", {0, 0}},
        {"Knights:2,Peasants:20", {}},
        {"\xE9t\xE9", {3, 0, 0xE9, 't', 0xE9}},
        {"ab", {2, 0, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        CountedRef<MemoryStream> stream = MemoryStream::create();
        writeString(*stream, c.text);
        std::vector<unsigned char> bytes = bytesOf(*stream);
        // Two bytes of length, low byte first, then one byte a character, with no terminator.
        EXPECT_EQ(bytes.size(), 2 + c.text.size());
        if (!c.bytes.empty()) {
            EXPECT_EQ(bytes, c.bytes);
        }
        stream->seek(0);
        EXPECT_EQ(readString(*stream), c.text);
        // The reader must stop exactly at the end, or whatever follows a string in a save would be
        // read from the wrong place.
        EXPECT_EQ(stream->tell(), stream->size());
    }
}

TEST(StreamStrings, WideUnitsAreLittleEndianAndRoundTrip) {
    const std::u16string cases[] = {u"", u"Alric", u"\u00C6lfr\u00EDc \u4E16\u754C", u"\uFFFF\u0100"};
    for (const std::u16string& text : cases) {
        CountedRef<MemoryStream> stream = MemoryStream::create();
        writeWideString(*stream, text);
        std::vector<unsigned char> bytes = bytesOf(*stream);
        ASSERT_EQ(bytes.size(), 2 + 2 * text.size());
        // The length counts 16-bit units, not bytes. Comparing the low byte is enough, as these
        // texts are all shorter than 256 units.
        EXPECT_EQ(bytes[0], text.size());
        // The shift binds tighter than the or: U+4E16 is stored as 0x16, 0x4E and comes back as
        // 0x16 | 0x4E00.
        for (size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(bytes[2 + 2 * i] | bytes[3 + 2 * i] << 8, text[i]);
        stream->seek(0);
        EXPECT_EQ(readWideString(*stream), text);
        EXPECT_EQ(stream->tell(), stream->size());
    }
}

TEST(StreamStrings, AnEmptyStringConsumesOnlyItsLength) {
    // Two strings back to back: a length of 0 with no characters, then a length of 1 with 'x'.
    CountedRef<MemoryStream> stream = streamOf({0, 0, 1, 0, 'x'});
    EXPECT_EQ(readString(*stream), "");
    EXPECT_EQ(stream->tell(), 2u);
    EXPECT_EQ(readString(*stream), "x");
}

TEST(StreamStrings, ATextReadsUpToItsFirstZero) {
    // The length says 4, so all 2 + 4 = 6 bytes are consumed although the text ends at the zero
    // after 'a'. Stopping at the zero would leave the stream in the middle of the string.
    CountedRef<MemoryStream> narrow = streamOf({4, 0, 'a', 0, 'b', 'c'});
    EXPECT_EQ(readString(*narrow), "a");
    EXPECT_EQ(narrow->tell(), 6u);
    CountedRef<MemoryStream> wide = streamOf({2, 0, 'a', 0, 0, 0});
    EXPECT_EQ(readWideString(*wide), u"a");
}

TEST(StreamStrings, LongTextsAreWrittenAsTheirFirst255Characters) {
    NarrowString narrow(300, 'n');
    std::u16string wide(300, u'\u00E9');
    CountedRef<MemoryStream> stream = MemoryStream::create();
    writeString(*stream, narrow);
    writeWideString(*stream, wide);
    // The stored length is the shortened one, 255, and the wide text takes 2 bytes a unit: 257 +
    // 512 = 769 bytes. Had the first length said 300, the second string would be read from the
    // wrong place.
    EXPECT_EQ(stream->size(), 2u + 255u + 2u + 510u);
    stream->seek(0);
    EXPECT_EQ(readString(*stream), narrow.substr(0, 255));
    EXPECT_EQ(readWideString(*stream), wide.substr(0, 255));
}

TEST(StreamStrings, ADamagedLengthIsACorruptSaveBeforeAnythingIsRead) {
    // 256 and 65535: longer than any string the game writes, with or without the bytes behind.
    const std::vector<unsigned char> lengths[] = {{0, 1}, {0xFF, 0xFF}};
    for (const auto& length : lengths) {
        std::vector<unsigned char> bytes = length;
        // Enough bytes for even 65535 wide units, so the failure can only come from the length
        // check and not from the stream running out.
        bytes.resize(2 + 2 * 65535, 'x');
        CountedRef<MemoryStream> narrow = streamOf(bytes);
        EXPECT_FATAL(readString(*narrow), "Invalid  format or save corrupted: String too long");
        // Only the two length bytes have been consumed when the error is raised.
        EXPECT_EQ(narrow->tell(), 2u);
        CountedRef<MemoryStream> wide = streamOf(bytes);
        EXPECT_FATAL(readWideString(*wide), "Invalid  format or save corrupted: String too long");
        EXPECT_EQ(wide->tell(), 2u);
    }
    // A length the stream cannot hold is the stream's read error.
    CountedRef<MemoryStream> shortStream = streamOf({5, 0, 'a'});
    // A length of 5 is within the limit, but a single byte follows it.
    EXPECT_FATAL(readString(*shortStream), "Read error in Save.sav");
    CountedRef<MemoryStream> noLength = streamOf({7});
    // One byte is too short even for the length itself.
    EXPECT_FATAL(readWideString(*noLength), "Read error in Save.sav");
}

TEST(SaveErrors, ExactTexts) {
    CountedRef<MemoryStream> stream = MemoryStream::create("Save.sav");
    // The two spaces after "Invalid" belong to the expected text.
    EXPECT_FATAL(failCorruptSave(*stream, "Expected tag HERO"),
                 "Invalid  format or save corrupted: Expected tag HERO");
    // The caller's format shapes the version number, so 2 is shown as 00000002.
    EXPECT_FATAL(failObjectVersion(*stream, "Game Save data", "%08X", 2),
                 "Invalid object version 00000002: Game Save data");
    EXPECT_FATAL(failObjectVersion(*stream, "Location #3", "%08X", 0xDEADBEEF),
                 "Invalid object version DEADBEEF: Location #3");
}

} // namespace
