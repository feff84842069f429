// The "LOCS" and "loc " chunks: a world written and read back, sub-chunks, and the damaged saves of
// tests/fixtures/saves with their exact reports.
#include "game/world/Location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/MemoryStream.h"
#include "game/world/MapGrid.h"
#include "game/world/SaveChunk.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/TestMapObjs.h"
#include "tests/world/WorldFixture.h"

namespace {

// Signs as the test kind makes them: one transient object per child, its text as id.
void loadTestSigns(Location& location, const CountedRef<Dispatcher>& block) {
    forEachChildNode(block, [&](const NarrowString&, const CountedRef<Dispatcher>& child) {
        NarrowString text;
        Point cell;
        // The values are read through the location, so a missing key is reported with the
        // continent's name.
        location.requireString(child, "Text", text);
        location.requireInt(child, "X", cell.x);
        location.requireInt(child, "Y", cell.y);
        // Being transient, a sign leaves no object record in a save; after loading it can only
        // come from the configuration, and the flag in Pos0 decides whether it stays.
        CountedRef<MapObj> sign = makeRef<TransientTestObj>();
        sign->setId(text);
        sign->setPosition(cell);
        location.addObject(sign);
    });
}

// Sixteen letters fill the id field of a record completely, leaving no room for a terminating
// zero; a reader that relied on one would run on into the next field.
const std::string kLongId = "Abcdefghijklmnop";
const std::string kSign = "Signs { 0 { Text = \"Beware\" X = 3 Y = 3 } }";

// Holds two configurations that differ on purpose: saves are written under the first and read
// under the second, so a test can tell a saved value from a configured one.
class LocationChunk : public WorldTest {
protected:
    LocationChunk() : m_signs(LocationBlock::Signs, loadTestSigns) {
        // The grids have to be in place before a configuration names them. One marsh cell at (5,
        // 6) breaks the uniform grass, so a grid that is read back is not just a constant fill.
        for (const std::string& id : {kLongId, std::string("B"), std::string("C")})
            putTerrain(id + ".ovmap", gridFile(3, {{{5, 6}, 4}}));
    }

    // The world the saves are written from: the 16-character id, B with a sign, C without.
    void loadSavedWorld() {
        // The stop at (-1, 70) lies off the 64 by 64 grid and must survive saving as it is,
        // neither clamped nor dropped.
        loadWorld(continentText(kLongId, 0, "Stops {\n 0 { X = 8 Y = 9 }\n 1 { X = -1 Y = 70 }\n}\n") +
                  continentText("B", 1, kSign) + continentText("C", 2));
    }
    // The configuration a saved game is loaded with: now C has a sign too, and A another arrival.
    void loadLaterConfig() {
        // Only the configuration is replaced here; the world loaded earlier stays, which lets the
        // round trip check that reading does not touch it.
        loadConfig("Maps {\n" + continentText(kLongId, 0, "X0 = 30") + continentText("B", 1, kSign) +
                   continentText("C", 2, kSign) + "}\n");
    }

    // Keeps loadTestSigns registered for "Signs" blocks for as long as the fixture lives.
    ScopedBlockLoader m_signs;
};

// Turns the objects into comparable lines in list order, such as "TestTransient Beware 3,3", so
// one comparison covers kind, id, cell, order and number.
std::vector<std::string> describe(const Location& location) {
    std::vector<std::string> out;
    for (int i = 0; i < location.objectCount(); ++i) {
        const MapObj& object = *location.object(i);
        std::ostringstream text;
        text << object.factory().key() << " " << object.id() << " " << object.x() << "," << object.y();
        // The cast also accepts DerivedTestObj, so the gold of the derived object in the round
        // trip is compared too.
        if (auto* field = dynamic_cast<const FieldTestObj*>(&object))
            text << " gold " << field->gold;
        out.push_back(text.str());
    }
    return out;
}

TEST_F(LocationChunk, WorldRoundTrip) {
    loadSavedWorld();
    World& world = World::instance();
    CountedRef<Location> a = world.location(0);
    CountedRef<MapObj> plain = makeRef<PlainTestObj>();
    plain->setId("Chest");
    plain->setPosition({2, 3});
    a->addObject(plain);
    CountedRef<FieldTestObj> field = makeRef<DerivedTestObj>();
    field->gold = 250;
    // A negative and a too large coordinate check that positions are stored as signed words
    // without a range check.
    field->setPosition({-4, 64});
    a->addObject(field);
    CountedRef<MapObj> transient = makeRef<TransientTestObj>();
    transient->setId("Passing");
    a->addObject(transient);
    // Revealing comes before the cells are copied, so the comparison covers the grid as it is
    // after play has changed it.
    a->grid()->revealAround({5, 6});
    std::vector<std::uint8_t> cells;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            cells.push_back(std::uint8_t(a->grid()->cell({x, y})));
    std::vector<std::string> savedA = describe(*a);
    // This works because the transient object was added last; adding another object after it would
    // drop the wrong line.
    savedA.pop_back(); // the transient object is not saved

    CountedRef<MemoryStream> stream = MemoryStream::create("round.sav");
    // Marker words before and after the chunk show that it can sit in the middle of a larger
    // stream.
    writeU32(*stream, 0x12345678);
    writeLocations(*stream);
    writeU32(*stream, 0x9ABCDEF0);
    // Skips the 4-byte marker, then 16 bytes for the "LOCS" header and the continent count, then
    // the 12-byte "loc " header. The next word is the object count, which is 2 because the
    // transient object is left out.
    stream->seek(4 + 16 + 12);
    EXPECT_EQ(readU32(*stream), 2u) << "objects counted in the record of the first continent";

    loadLaterConfig();
    stream->seek(4);
    LocationList read = readLocations(*stream);
    EXPECT_EQ(readU32(*stream), 0x9ABCDEF0u) << "the reader ends at the chunk's end";
    EXPECT_EQ(world.location(0), a) << "the world itself is left alone";

    ASSERT_EQ(read.size(), 3u);
    const Location& readA = *read[0];
    EXPECT_EQ(readA.id(), kLongId);
    EXPECT_EQ(readA.index(), 0);
    EXPECT_EQ(describe(readA), savedA);
    // The continent number is not among the fields compared by describe, so it is checked
    // separately.
    EXPECT_EQ(readA.object(1)->continent(), 0);
    EXPECT_EQ(readA.arrival(), (Point{1, 1})) << "the saved arrival, not the configuration's";
    EXPECT_EQ(readA.stops(), (std::vector<Point>{{8, 9}, {-1, 70}}));
    std::vector<std::uint8_t> readCells;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            readCells.push_back(std::uint8_t(readA.grid()->cell({x, y})));
    EXPECT_EQ(readCells, cells);

    // B was saved with its sign: the sign of the current configuration stays. C was saved with
    // none: the sign the configuration now gives it is removed again.
    EXPECT_EQ(describe(*read[1]), (std::vector<std::string>{"TestTransient Beware 3,3"}));
    EXPECT_TRUE(read[1]->stops().empty());
    EXPECT_EQ(describe(*read[2]), std::vector<std::string>{});
    EXPECT_EQ(read[2]->index(), 2);
}

// A "loc " chunk made by hand: no objects, then the given sub-chunks.
void writeHandMade(Stream& stream, const std::function<void(Stream&)>& subChunks) {
    SaveChunkWriter locs(stream, chunkTag("LOCS"));
    writeU32(stream, 1);
    SaveChunkWriter loc(stream, chunkTag("loc "));
    writeU32(stream, 0);
    // The id is padded with zeros to its fixed 16 bytes. C is chosen because the later
    // configuration gives it a sign, whose presence shows what Pos0 decided.
    stream.write("C\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    // The grid takes one byte per cell, 64 * 64 = 4096.
    writeU32(stream, 4096);
    std::string grid = gridFile(3);
    stream.write(grid.data(), 4096);
    subChunks(stream);
    // The inner chunk is finished before the one that encloses it.
    loc.finish();
    locs.finish();
}

// Bit 0 of the flags says whether the configured sign goes: 1 removes it, while 0xFFFFFFFE, with
// every other bit set, keeps it.
void writePos0(Stream& stream, int x, int y, std::uint32_t flags) {
    SaveChunkWriter pos0(stream, chunkTag("Pos0"), ChunkForm::Plain);
    writeI32(stream, x);
    writeI32(stream, y);
    writeU32(stream, flags);
    pos0.finish();
}

TEST_F(LocationChunk, UnknownSubChunksAreSkippedAndPos0BitZeroDecides) {
    loadLaterConfig();
    struct Case {
        const char* what;
        std::function<void(Stream&)> subChunks;
        Point arrival;
        size_t objects;
    };
    std::vector<Case> cases = {
        {"an unknown sub-chunk before Pos0",
         [](Stream& s) {
             // Three bytes are not a whole number of words, so the reader must skip by the stored
             // length and not in steps of four.
             SaveChunkWriter extra(s, chunkTag("Xtra"), ChunkForm::Plain);
             s.write("abc", 3);
             extra.finish();
             writePos0(s, 7, 8, 1);
         },
         {7, 8},
         0},
        {"Pos0 with bit 0 clear keeps the sign",
         [](Stream& s) { writePos0(s, 2, 2, 0xFFFFFFFE); },
         {2, 2},
         1},
        {"Pos0 longer than its fields",
         [](Stream& s) {
             SaveChunkWriter pos0(s, chunkTag("Pos0"), ChunkForm::Plain);
             writeI32(s, 4);
             writeI32(s, 5);
             writeU32(s, 1);
             // A fourth word follows the known three; the reader has to go on from the chunk's end
             // rather than from the last field it understood.
             writeU32(s, 99);
             pos0.finish();
         },
         {4, 5},
         0},
        {"no sub-chunk at all: the configuration's arrival", [](Stream&) {}, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedRef<MemoryStream> stream = MemoryStream::create();
        writeHandMade(*stream, c.subChunks);
        stream->seek(0);
        LocationList read;
        EXPECT_NO_FATAL(read = readLocations(*stream));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->arrival(), c.arrival);
        EXPECT_EQ(size_t(read[0]->objectCount()), c.objects);
        EXPECT_EQ(stream->tell(), stream->size());
    }
}

// A damaged-save fixture: "# expect: TEXT" names the report; the rest are tokens: two hex digits for a
// byte, "text" for its characters, u32:N and i32:N for little-endian words (decimal or 0x), and
// fill:N:XX for N bytes XX. Everything after "#" on a line is a comment.
struct SaveFixture {
    std::string expect;
    std::string bytes;
};

// Lowest byte first: 0x12345678 becomes 78 56 34 12. The cast to char keeps just the low eight
// bits of each shift.
void putWord(std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
        out += char(w >> (8 * i));
}

SaveFixture parseFixture(const std::filesystem::path& path) {
    SaveFixture fixture;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# expect: ", 0) == 0)
            fixture.expect = line.substr(10);
        // The expect line starts with "#", so it is cut to nothing here and adds no bytes. Text is
        // cut as well, which means a quoted token cannot contain "#". Without a "#", find returns
        // npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            if (token.front() == '"') {
                // Reading by blanks splits quoted text, so the pieces are joined again with one
                // space: "loc " arrives as two tokens, the second a lone quote. The size test
                // keeps a lone opening quote from passing as its own end. Runs of several blanks
                // shrink to one.
                while (token.size() < 2 || token.back() != '"') {
                    std::string more;
                    if (!(tokens >> more))
                        ADD_FAILURE() << path << ": unterminated text";
                    token += " " + more;
                }
                fixture.bytes += token.substr(1, token.size() - 2);
            } else if (token.rfind("u32:", 0) == 0 || token.rfind("i32:", 0) == 0) {
                // Base 0 accepts decimal and 0x forms, and the wide type holds the full unsigned
                // range. A negative value wraps, so i32:-1 gives four FF bytes.
                putWord(fixture.bytes, std::uint32_t(std::stoll(token.substr(4), nullptr, 0)));
            } else if (token.rfind("fill:", 0) == 0) {
                // The search starts at 5, past "fill:", to find the second colon; fill:16:00
                // appends sixteen zero bytes.
                size_t colon = token.find(':', 5);
                fixture.bytes.append(std::stoul(token.substr(5, colon - 5)),
                                     char(std::stoul(token.substr(colon + 1), nullptr, 16)));
            } else {
                fixture.bytes += char(std::stoul(token, nullptr, 16));
            }
        }
    }
    return fixture;
}

// Without the environment variable the path is relative, so the tests must then run from the
// source root.
std::filesystem::path saveFixtures() {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/fixtures/saves";
}

TEST_F(LocationChunk, DamagedSavesEndWithTheirReports) {
    int checked = 0;
    // The iterator does not descend, so the readable saves under "valid" are not taken for damaged
    // ones.
    for (const auto& entry : std::filesystem::directory_iterator(saveFixtures())) {
        if (entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        SaveFixture fixture = parseFixture(entry.path());
        ASSERT_FALSE(fixture.expect.empty()) << "a fixture names its report";
        // Loaded anew for each fixture, so a read that stopped halfway cannot affect the next one.
        loadLaterConfig();
        CountedRef<MemoryStream> stream = MemoryStream::create("damaged.sav");
        stream->write(fixture.bytes.data(), std::uint32_t(fixture.bytes.size()));
        stream->seek(0);
        EXPECT_FATAL(readLocations(*stream), fixture.expect);
        ++checked;
    }
    // Guards against a loop that finds few or no fixtures and would otherwise pass without
    // checking anything.
    EXPECT_GE(checked, 10);
}

TEST_F(LocationChunk, HandWrittenSaveReads) {
    SaveFixture fixture = parseFixture(saveFixtures() / "valid/two-continents.txt");
    loadLaterConfig();
    CountedRef<MemoryStream> stream = MemoryStream::create("valid.sav");
    stream->write(fixture.bytes.data(), std::uint32_t(fixture.bytes.size()));
    stream->seek(0);
    LocationList read = readLocations(*stream);
    EXPECT_EQ(stream->tell(), stream->size());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->stops(), (std::vector<Point>{{5, 6}, {-1, 64}}));
    EXPECT_EQ(read[0]->arrival(), (Point{7, 8}));
    EXPECT_EQ(read[0]->objectCount(), 0) << "the configuration's sign is gone again";
    EXPECT_EQ(read[0]->grid()->cell({0, 63}), 3);
    // Opposite corners hold different values, which would expose swapped x and y. The result is
    // the whole stored byte, 0x80 on top of terrain 3, and not the terrain alone.
    EXPECT_EQ(read[0]->grid()->cell({63, 0}), 0x83);
    EXPECT_EQ(read[1]->index(), 1);
    EXPECT_EQ(read[1]->arrival(), (Point{1, 1}));
    EXPECT_EQ(read[1]->objectCount(), 1);
}

} // namespace
