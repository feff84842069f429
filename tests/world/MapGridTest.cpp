// The map grid: cell layout and access, exploring, terrain files and the picture of a cell.
#include "game/world/MapGrid.h"

#include <gtest/gtest.h>

#include "engine/core/MemoryStream.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/TerrainTable.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"
#include "tests/world/ConfigText.h"

namespace {

// Kinds 0 to 9 are defined for these tests.
class MapGridTest : public testing::Test {
protected:
    void SetUp() override {
        // Only the ten kinds 0 to 9 exist in the table, so 10 is the lowest kind that a terrain
        // file or a save must be refused for.
        NarrowString text = "Terrains {\n";
        for (int k = 0; k < 10; ++k)
            text += std::to_string(k) + " { Walk = 1 }\n";
        TerrainTable::instance().load(parsedConfig(text + "}\n").get());
    }
    // The table is a singleton, so kinds left in it would carry over into the next test.
    void TearDown() override { TerrainTable::instance().reset(); }

    // The default fill 3 is a defined kind, so a blob of kMapCells bytes loads as it is; a test
    // then damages just the byte or the size it is about.
    static ReadBuffer blob(std::size_t size, char fill = 3) {
        ReadBuffer b;
        b.bytes.assign(size, fill);
        return b;
    }
};

TEST_F(MapGridTest, PointsOutsideTheGridReadAsExploredWater) {
    MapGrid grid;
    grid.loadBlob(blob(kMapCells), "Terr\\A.ovmap");
    grid.hideAll();
    // One point beyond each of the four edges. They read 0 without the unexplored bit although
    // hideAll() has run, so callers can look at a neighbour of an edge cell without a range check.
    for (Point p : {Point{-1, 5}, Point{64, 0}, Point{0, -1}, Point{3, 64}})
        EXPECT_EQ(grid.cell(p), 0) << p.x << "," << p.y;
    EXPECT_EQ(grid.cell({0, 0}), 3 | kCellUnexplored);
    EXPECT_EQ(grid.cell({63, 63}), 3 | kCellUnexplored);
}

// Byte i of a file belongs to x = i % 64, y = 63 - i / 64: byte 64 is the first of the second row
// and lands on (0, 62).
TEST_F(MapGridTest, FileBytesRunFromTheTopRowDown) {
    ReadBuffer b = blob(kMapCells, 0);
    b.bytes[0] = 1;                      // (0, 63)
    b.bytes[63] = 2;                     // (63, 63)
    b.bytes[64] = 4;                     // (0, 62)
    // 0x85 is 0x80 + 5. Loading a terrain file keeps the low seven bits, so the cell reads as kind
    // 5 and explored.
    b.bytes[kMapCells - 1] = char(0x85); // (63, 0), bit 7 dropped
    MapGrid grid;
    grid.loadBlob(b, "Terr\\A.ovmap");
    EXPECT_EQ(grid.cell({0, 63}), 1);
    EXPECT_EQ(grid.cell({63, 63}), 2);
    EXPECT_EQ(grid.cell({0, 62}), 4);
    EXPECT_EQ(grid.cell({63, 0}), 5);
    // bytes() keeps the order of the file, not that of the coordinates: the last byte is still
    // (63, 0).
    EXPECT_EQ(grid.bytes()[kMapCells - 1], 5);
}

TEST_F(MapGridTest, RevealClearsTheFiveByFiveSquareInsideTheGrid) {
    MapGrid grid;
    grid.hideAll();
    // The square reaches two cells each way. Around the corner (0, 0) just x and y from 0 to 2 lie
    // inside the grid, which makes 3 * 3 = 9 cells.
    grid.revealAround({0, 0});
    int revealed = 0;
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            if (!(grid.cell({x, y}) & kCellUnexplored)) {
                ++revealed;
                EXPECT_TRUE(x <= 2 && y <= 2) << x << "," << y;
            }
    EXPECT_EQ(revealed, 9);
    grid.revealAround({10, 10});
    // (8, 12) is two away on both axes and so a corner of the square; the two cells after it are
    // three away on one axis and stay hidden.
    EXPECT_FALSE(grid.cell({8, 12}) & kCellUnexplored);
    EXPECT_TRUE(grid.cell({7, 10}) & kCellUnexplored);
    EXPECT_TRUE(grid.cell({10, 13}) & kCellUnexplored);
}

TEST_F(MapGridTest, SetTerrainKeepsTheUnexploredBit) {
    MapGrid grid;
    grid.hideAll();
    // The kind is cut to seven bits: 0x1F7 & 0x7F is 0x77. That kind is not in the table, so
    // setTerrain() stores what it is given without the check that loading makes.
    grid.setTerrain({5, 6}, 0x1F7);
    EXPECT_EQ(grid.cell({5, 6}), 0x77 | kCellUnexplored);
    grid.revealAround({5, 6});
    // The bit is kept in both states: once the cell is revealed, a new kind does not hide it
    // again.
    grid.setTerrain({5, 6}, 2);
    EXPECT_EQ(grid.cell({5, 6}), 2);
}

// One terrain file that must be refused: size bytes of kind 3, with badKind written at badIndex if
// there is one.
struct BlobCase {
    std::size_t size;
    int badIndex; // -1: none
    int badKind;
    const char* text;
};

// The message names the cell and the kind without its top bit. Index 130 is 2 * 64 + 2, so x = 2
// and y = 63 - 2 = 61; 0xC8 is 200, and 200 - 128 gives kind 72.
TEST_F(MapGridTest, BadTerrainFilesAreFatalAndLeaveTheGridAlone) {
    const BlobCase cases[] = {
        {4097, -1, 0, "Invalid map size: Terr\\Isle.ovmap (4097 bytes)"},
        {4095, -1, 0, "Invalid map size: Terr\\Isle.ovmap (4095 bytes)"},
        {0, -1, 0, "Invalid map size: Terr\\Isle.ovmap (0 bytes)"},
        {4096, 0, 10, "Invalid terrain 10 at (0, 63) in Terr\\Isle.ovmap"},
        {4096, 4095, 127, "Invalid terrain 127 at (63, 0) in Terr\\Isle.ovmap"},
        {4096, 130, 0xC8, "Invalid terrain 72 at (2, 61) in Terr\\Isle.ovmap"},
    };
    for (const BlobCase& c : cases) {
        ReadBuffer b = blob(c.size);
        // The cases about the size have no bad byte, and the empty blob has no byte to overwrite.
        if (c.badIndex >= 0)
            b.bytes[c.badIndex] = char(c.badKind);
        MapGrid grid;
        // The grid starts full of 7 and the refused file is full of 3, so a load that copied cells
        // before it had checked them all would show. The case with the bad last byte tests this
        // hardest.
        grid.loadBlob(blob(kMapCells, 7), "Terr\\Old.ovmap");
        EXPECT_FATAL(grid.loadBlob(b, "Terr\\Isle.ovmap"), c.text);
        EXPECT_EQ(grid.cell({0, 63}), 7) << c.text;
        EXPECT_EQ(grid.cell({20, 20}), 7) << c.text;
    }
}

TEST_F(MapGridTest, TheSavedRecordKeepsTheUnexploredBits) {
    MapGrid grid;
    // The kind is set before hideAll(), so the saved cell (1, 2) holds both a kind and the bit,
    // while the square around (40, 40) is saved without it.
    grid.setTerrain({1, 2}, 9);
    grid.hideAll();
    grid.revealAround({40, 40});
    CountedRef<MemoryStream> stream = MemoryStream::create("save.sav");
    grid.save(*stream);
    // The record is a size of four bytes followed by the 4096 cells.
    ASSERT_EQ(stream->size(), 4100u);
    stream->seek(0);
    MapGrid back;
    back.load(*stream);
    EXPECT_EQ(back.bytes(), grid.bytes());
    // Loading must stop exactly at the end of the record, or whatever follows it in a save would
    // be read from the wrong place.
    EXPECT_EQ(stream->tell(), 4100u);
}

struct RecordCase {
    std::uint32_t size;
    int badIndex;
    const char* text;
};

// A save goes through the same checks as a terrain file, but its message has the corrupted save
// prefix and the name of the stream.
TEST_F(MapGridTest, ADamagedRecordIsACorruptSave) {
    const RecordCase cases[] = {
        {4095, -1, "Invalid  format or save corrupted: Invalid map size: save.sav (4095 bytes)"},
        {0xFFFFFFFF, -1, "Invalid  format or save corrupted: Invalid map size: save.sav (4294967295 bytes)"},
        {4096, 64 * 10 + 3, "Invalid  format or save corrupted: Invalid terrain 10 at (3, 53) in save.sav"},
    };
    for (const RecordCase& c : cases) {
        CountedRef<MemoryStream> stream = MemoryStream::create("save.sav");
        // The size is written low byte first: 4095 becomes FF 0F 00 00.
        const std::uint8_t size[4] = {std::uint8_t(c.size), std::uint8_t(c.size >> 8),
                                      std::uint8_t(c.size >> 16), std::uint8_t(c.size >> 24)};
        stream->write(size, 4);
        // 0x83 is kind 3 with the unexplored bit, which is legal in a save. 0x8A is kind 10 with
        // that bit, and index 643 = 10 * 64 + 3 is the cell (3, 53).
        std::vector<std::uint8_t> cells(kMapCells, 0x83);
        if (c.badIndex >= 0)
            cells[c.badIndex] = 0x8A;
        // All 4096 cells follow whatever the size says, so a wrong size is refused for its value
        // and not because the stream ran out.
        stream->write(cells.data(), kMapCells);
        stream->seek(0);
        MapGrid grid;
        grid.setTerrain({0, 0}, 4);
        EXPECT_FATAL(grid.load(*stream), c.text);
        EXPECT_EQ(grid.cell({0, 0}), 4) << c.text;
    }
}

TEST(ChebyshevDistanceTest, IsTheLargerCoordinateDifference) {
    EXPECT_EQ(chebyshevDistance({0, 0}, {0, 0}), 0);
    EXPECT_EQ(chebyshevDistance({1, 2}, {4, 3}), 3);
    EXPECT_EQ(chebyshevDistance({4, 3}, {1, 2}), 3);
    // The differences are 2 and 7, and the larger counts; the signs do not matter.
    EXPECT_EQ(chebyshevDistance({10, 0}, {8, -7}), 7);
    EXPECT_EQ(chebyshevDistance({-1, -1}, {1, 1}), 2);
}

class MapGridDrawTest : public MapGridTest {
protected:
    void SetUp() override {
        MapGridTest::SetUp();
        // The extension is a global setting, kept here so that TearDown() can put it back.
        m_extension = defaultImageExtension();
        setDefaultImageExtension(".s16");
        clearImageCache();
        // The files must be in place before loadCfg() at the end, which makes Data the folder that
        // names such as Terr\007 are looked up in.
        m_root.put("Orvane.CFG", "dir=Data\r\n");
        m_root.put("Data/Terr/000.s16", solidS16File(48, 48, 0x001F));
        m_root.put("Data/Terr/007.s16", solidS16File(48, 48, 0xF800));
        resetResourceRegistry();
        loadCfg(u"\\Orvane.CFG");
    }
    void TearDown() override {
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(m_extension);
        MapGridTest::TearDown();
    }

    // Counts over the whole screen, so a picture that is clipped or drawn twice gives a wrong
    // number.
    int countPixels(DWORD value) const {
        int n = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x)
                n += pixelAt(m_screen.screen(), x, y) == value;
        return n;
    }

    testing_support::TempDeviceRoot m_root;
    TestScreen m_screen{240, 320, 16};
    NarrowString m_extension;
};

TEST_F(MapGridDrawTest, DrawsThePictureOfTheCellsKindExploredOrNot) {
    MapGrid grid;
    grid.setTerrain({4, 4}, 7);
    grid.hideAll();
    grid.drawCell({4, 4}, {48, 96});
    // The cell is hidden, yet the full picture of kind 7 appears: the unexplored bit must be taken
    // off before the file name is made from the kind.
    EXPECT_EQ(countPixels(0xF800), 48 * 48);
    // A point outside the grid reads as kind 0 and gets the picture 000. It is drawn clear of the
    // first picture, so the two counts do not disturb each other.
    grid.drawCell({-1, 4}, {0, 0});
    EXPECT_EQ(countPixels(0x001F), 48 * 48);
}

TEST_F(MapGridDrawTest, AKindWithoutAPictureIsFatal) {
    MapGrid grid;
    // Kind 5 is in the terrain table but has no file in the test folder, so it is the picture that
    // fails and not the kind.
    grid.setTerrain({0, 0}, 5);
    EXPECT_FATAL(grid.drawCell({0, 0}, {0, 0}), "Resource not found: Terr\\005.s16");
}

} // namespace
