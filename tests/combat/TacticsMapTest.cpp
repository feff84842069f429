// The tactics map's loader and fatal texts, and the battlefield's tile grid.
#include "game/combat/TacticsMap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "game/combat/TacticsGrid.h"
#include "platform/Crt.h"
#include "tests/combat/CombatConfig.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using combat_test::ConfigRoot;

// The tile table is static, shared by the loader, the lookups and the grid's images, so each test
// clears it afterwards and no tile of one test can satisfy a lookup in the next. A ConfigRoot has
// to exist before loadTiles runs, because the loader searches the root for its TacticsMap node.
class TacticsMapTest : public testing::Test {
protected:
    void TearDown() override { TacticsMap::clear(); }
};

TEST_F(TacticsMapTest, LoadsTheFixture) {
    ConfigRoot root;
    EXPECT_NO_FATAL(TacticsMap::loadTiles());
    EXPECT_EQ(TacticsMap::tile(0).image, "Img\\Tactics\\Grass");
    EXPECT_TRUE(TacticsMap::tile(0).free);
    EXPECT_EQ(TacticsMap::tile(1).image, "Img\\Tactics\\Boulder");
    EXPECT_EQ(TacticsMap::tile(2).image, "Img\\Tactics\\Thorns");
    EXPECT_FALSE(TacticsMap::tile(2).free); // "Free" absent
    EXPECT_EQ(TacticsMap::tile(3).image, "Img\\Tactics\\Wall");
    // An id that no child defined is fatal on lookup, as is a negative one; there is no fallback
    // tile.
    EXPECT_FATAL(TacticsMap::tile(4), "Invalid value <4> for Tactics Map");
    EXPECT_FATAL(TacticsMap::tile(-1), "Invalid value <-1> for Tactics Map");
}

TEST_F(TacticsMapTest, ChildrenAndTheirIds) {
    ConfigRoot root(ConfigRoot::kEmpty);
    // Values are skipped; a name without leading digits is id 0; only leading digits count; a "Free"
    // that is not an int counts as absent.
    root.merge(
        "TacticsMap {\n  Note = \"not a tile\"\n  abc {\n    Img = \"a\"\n    Free = 2\n  }\n"
        "  7x {\n    Img = \"b\"\n    Free = \"1\"\n  }\n  12 {\n    Img = \"c\"\n    Free = 0\n  }\n}\n");
    EXPECT_NO_FATAL(TacticsMap::loadTiles());
    EXPECT_EQ(TacticsMap::tile(0).image, "a");
    // Free is read as a flag: 2 counts as true just as 1 would, and the 0 of tile 12 below as
    // false.
    EXPECT_TRUE(TacticsMap::tile(0).free);
    EXPECT_EQ(TacticsMap::tile(7).image, "b");
    EXPECT_FALSE(TacticsMap::tile(7).free);
    EXPECT_EQ(TacticsMap::tile(12).image, "c");
    EXPECT_FALSE(TacticsMap::tile(12).free);

    // A new load forgets the tiles of the last one.
    ConfigRoot other(ConfigRoot::kEmpty);
    // The second root stands in for the first, which is still alive. Tile 12 must be gone after
    // the load although nothing called clear in between.
    other.merge("TacticsMap {\n  5 {\n    Img = \"d\"\n  }\n}\n");
    TacticsMap::loadTiles();
    EXPECT_EQ(TacticsMap::tile(5).image, "d");
    EXPECT_FATAL(TacticsMap::tile(12), "Invalid value <12> for Tactics Map");
}

// Parsing stops at the first character that is not a digit, so "12ab3" gives 12 and the 3 is lost.
// Too many digits stop at the int maximum instead of wrapping to a small id that could pass for a
// valid one.
TEST_F(TacticsMapTest, TileIdOfAName) {
    const struct {
        const char* name;
        int id;
    } cases[] = {{"0", 0},
                 {"2", 2},
                 {"02", 2},
                 {"abc", 0},
                 {"", 0},
                 {"12ab3", 12},
                 {"255", 255},
                 {"2147483647", 2147483647},
                 {"99999999999999999999", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(TacticsMap::tileId(c.name), c.id) << c.name;
}

// Ids are compared after parsing, so the differently named children "1" and "01" collide. A
// missing Img is reported by the child's name as written ("wall", not 0), while a range error
// reports the offending number: the id as clamped, or the coordinate.
TEST_F(TacticsMapTest, FatalTexts) {
    const struct {
        const char* text;
        const char* fatal;
    } cases[] = {
        {"", "Not found 'TacticsMap' in Root dispatcher"},
        {"TacticsMap = 1\n", "Not found 'TacticsMap' in Root dispatcher"},
        {"TacticsMap {\n  1 {\n    Img = \"a\"\n  }\n  01 {\n    Img = \"b\"\n  }\n}\n",
         "Duplicate id=1 in TacticsMap"},
        {"TacticsMap {\n  0 {\n    Img = \"a\"\n  }\n  abc {\n    Img = \"b\"\n  }\n}\n",
         "Duplicate id=0 in TacticsMap"},
        // A child named "" is a tile too (id 0), not the end of the walk.
        {"TacticsMap {\n  {\n    Img = \"a\"\n  }\n  0 {\n    Img = \"b\"\n  }\n}\n",
         "Duplicate id=0 in TacticsMap"},
        {"TacticsMap {\n  3 {\n    Free = 1\n  }\n}\n", "Not found 'Img' variable in TacticsMap item 3"},
        {"TacticsMap {\n  wall {\n    Img = 5\n  }\n}\n", "Not found 'Img' variable in TacticsMap item wall"},
        {"TacticsMap {\n  3 {\n    Img {\n      X = 1\n    }\n  }\n}\n",
         "Not found 'Img' variable in TacticsMap item 3"},
        // The grid keeps an id in a byte.
        {"TacticsMap {\n  256 {\n    Img = \"a\"\n  }\n}\n", "Invalid value <256> for Tactics Map"},
        {"TacticsMap {\n  99999999999 {\n    Img = \"a\"\n  }\n}\n",
         "Invalid value <2147483647> for Tactics Map"},
        // A siege cell must lie on the 6 x 5 field.
        {"TacticsMap {\n  3 {\n    Img = \"a\"\n    CX = 6\n    CY = 0\n  }\n}\n",
         "Invalid value <6> for Tactics Map"},
        {"TacticsMap {\n  3 {\n    Img = \"a\"\n    CX = -1\n    CY = 0\n  }\n}\n",
         "Invalid value <-1> for Tactics Map"},
        {"TacticsMap {\n  3 {\n    Img = \"a\"\n    CX = 0\n    CY = 5\n  }\n}\n",
         "Invalid value <5> for Tactics Map"},
        {"TacticsMap {\n  3 {\n    Img = \"a\"\n    CX = 0\n    CY = -3\n  }\n}\n",
         "Invalid value <-3> for Tactics Map"},
    };
    for (const auto& c : cases) {
        // Merging adds to a root, so each case gets a new empty one; otherwise the children of
        // earlier cases would cause duplicates and the first case would find a TacticsMap node.
        ConfigRoot root(ConfigRoot::kEmpty);
        root.merge(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_FATAL(TacticsMap::loadTiles(), c.fatal);
    }
}

TEST_F(TacticsMapTest, SiegeCellsOnTheFieldOrPlacingNothingLoad) {
    // The corners of the field; a cell with only one of the two keys, or not ints, places nothing.
    ConfigRoot root(ConfigRoot::kEmpty);
    // Tiles 5 and 6 carry a 9 that would be fatal as a coordinate. That they load shows the range
    // check applies only when both keys are present as ints.
    root.merge(
        "TacticsMap {\n  3 {\n    Img = \"a\"\n    CX = 5\n    CY = 4\n  }\n"
        "  4 {\n    Img = \"b\"\n    CX = 0\n    CY = 0\n  }\n  5 {\n    Img = \"c\"\n    CX = 9\n  }\n"
        "  6 {\n    Img = \"d\"\n    CX = \"9\"\n    CY = 9.5\n  }\n}\n");
    EXPECT_NO_FATAL(TacticsMap::loadTiles());
    EXPECT_EQ(TacticsMap::tile(6).image, "d");
}

TEST_F(TacticsMapTest, GridCellsAndEmptiness) {
    CountedRef<TacticsGrid> grid = makeRef<TacticsGrid>();
    grid->fill(0);
    grid->set({3, 2}, 1);
    // Column 6 must be refused by its own bound. In a row by row layout, {6, 0} would be index 6,
    // which is cell {0, 1}, and the loop below would find a 2 there.
    grid->set({6, 0}, 2); // off the field: nothing written
    grid->set({0, -1}, 2);
    for (int row = 0; row < TacticsGrid::kRows; ++row) {
        for (int column = 0; column < TacticsGrid::kColumns; ++column) {
            bool obstacle = column == 3 && row == 2;
            EXPECT_EQ(grid->at({column, row}), obstacle ? 1 : 0);
            EXPECT_EQ(grid->isEmpty({column, row}), !obstacle);
        }
    }
    // Outside the field nothing is empty, whatever lies beside it in memory.
    for (Point outside : {Point{6, 0}, Point{0, 5}, Point{-1, 0}, Point{0, -1}, Point{6, 4}})
        EXPECT_FALSE(grid->isEmpty(outside));
    // Every id but 0 blocks, also a tile the data call free.
    grid->fill(1);
    EXPECT_FALSE(grid->isEmpty({0, 0}));
    // 200 does not fit a signed byte and would come back as -56, so this also holds the cells to
    // unsigned storage. {5, 4} is the last cell, which shows that fill reaches the end.
    grid->fill(200);
    EXPECT_EQ(grid->at({5, 4}), 200);
}

// The image path runs from the cell's id through the tile table to the image cache. Thorns has a
// tile but deliberately no file on the device, so the two ways to fail can be told apart.
TEST_F(TacticsMapTest, GridTileImagesComeFromTheMap) {
    testing_support::TempDeviceRoot device;
    device.put("Orvane.CFG", "dir=Data\r\n");
    device.put("Data/Img/Tactics/Grass.s16", solidS16File(4, 4, 0x07E0));
    device.put("Data/Img/Tactics/Boulder.s16", solidS16File(4, 4, 0x8410));
    // The default extension is global; it is saved here and put back at the end for the tests that
    // follow.
    NarrowString extension = defaultImageExtension();
    setDefaultImageExtension(".s16");
    resetResourceRegistry();
    loadCfg(u"\\Orvane.CFG");
    {
        // The inner block ends the renderer's life before the registry is reset, with the image
        // cache emptied while the renderer still exists.
        OffscreenRenderer renderer({240, 320}, 16);
        ConfigRoot root;
        TacticsMap::loadTiles();
        CountedRef<TacticsGrid> grid = makeRef<TacticsGrid>();
        grid->fill(0);
        grid->set({2, 1}, 1);
        grid->set({2, 2}, 2);
        // Comparing pointers shows that the grid hands out the cache's own image rather than a
        // second copy.
        EXPECT_EQ(grid->tileImage({0, 0}).get(), getImage("Img\\Tactics\\Grass").get());
        EXPECT_EQ(grid->tileImage({2, 1}).get(), getImage("Img\\Tactics\\Boulder").get());
        // Two null images would also pass the comparisons above; this one rules that out.
        EXPECT_NE(grid->tileImage({2, 1}).get(), grid->tileImage({0, 0}).get());
        EXPECT_FATAL(grid->tileImage({2, 2}), "Resource not found: Img\\Tactics\\Thorns.s16");
        // The grid stores an id without asking whether the table has it, so an unknown tile shows
        // up only when its image is requested.
        grid->set({2, 2}, 9);
        EXPECT_FATAL(grid->tileImage({2, 2}), "Invalid value <9> for Tactics Map");
        clearImageCache();
    }
    resetResourceRegistry();
    setDefaultImageExtension(extension);
}

TEST_F(TacticsMapTest, RandomObstacleTiles) {
    crt::srand(1); // rand 41, 18467: randomInt(2) gives 0, then 1
    // The tile is the random number plus 1: 0 gives 1 and 1 gives 2. Tile 0 must never come up,
    // since the grid treats it as an empty cell.
    EXPECT_EQ(randomObstacleTile(), 1);
    EXPECT_EQ(randomObstacleTile(), 2);
    // The draws continue from the fixed seed, so the set is the same on every run.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(randomObstacleTile());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

} // namespace
