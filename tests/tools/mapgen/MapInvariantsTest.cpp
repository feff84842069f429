// The invariants of generated sets: clean over the clock's seeds, and each one caught when broken.
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "game/randommap/RandomMapGenerator.h"
#include "platform/DeviceRoot.h"
#include "tests/tools/mapgen/TerrainFixture.h"
#include "tools/mapgen/MapInvariants.h"

namespace {

// Checks generated map sets from both sides: sets grown from the first 200 clock seeds must give
// an empty list of problems, and a set with one thing spoiled on purpose must give a problem that
// names it. Both judge by the same terrain facts, which each suite loads before its tests and
// which the tests then only read. The loader of the facts has a test of its own, on a small
// made-up device root.
class MapInvariantsTest : public ::testing::Test {
protected:
    // The default data set's terrains and pictures.
    static void SetUpTestSuite() {
        // The device root is one setting for the whole program, so it is noted before the load and
        // put back after it; tests that run later find the root they expect.
        const std::string previous = platform::deviceRoot();
        std::string error;
        ASSERT_TRUE(loadTerrainFacts(DEVICE_ROOT, s_facts, error)) << error;
        platform::setDeviceRoot(previous);
    }

    static TerrainFacts s_facts;
};

TerrainFacts MapInvariantsTest::s_facts;

// Counts the way a clock of minutes and seconds does: the last two digits stay below 60 and the
// hundreds carry. So 59 gives 59, 60 gives 100 and 199 gives 319.
unsigned clockSeed(int i) {
    return static_cast<unsigned>(i % 60 + 100 * (i / 60));
}

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(TerrainFacts, ComeFromTerrainsAndThePictures) {
    testing_support::TempDeviceRoot root;
    terrain_fixture::writeTerrainRoot(root);
    // Takes away one picture whose "Terrains" entry stays, so that kind 31 is defined but not
    // pictured; the two facts must be told apart.
    std::filesystem::remove(root.path() / "root/Terr/031.s16");
    TerrainFacts facts;
    std::string error;
    ASSERT_TRUE(loadTerrainFacts((root.path() / "root").string(), facts, error)) << error;
    EXPECT_EQ(facts.flags[0], terrain_fixture::kSwim | terrain_fixture::kBridge);
    EXPECT_EQ(facts.flags[44], terrain_fixture::kWalk | terrain_fixture::kSlow);
    EXPECT_TRUE(facts.defined[66] && facts.pictured[66]);
    EXPECT_TRUE(facts.defined[31] && !facts.pictured[31]);
    EXPECT_FALSE(facts.defined[67] || facts.pictured[67]);
    EXPECT_FALSE(loadTerrainFacts((root.path() / "nowhere").string(), facts, error));
    EXPECT_NE(error.find("no ov.ini"), std::string::npos) << error;
}

// The first 200 clock seeds in eight shards, so that each test stays short under the sanitizers.
class ClockSeedShard : public MapInvariantsTest, public ::testing::WithParamInterface<int> {};

constexpr int kShards = 8;
// The shard count has to divide 200, as the division drops the rest: 8 shards take 25 seeds each,
// while 7 would cover only 196.
constexpr int kSeedsPerShard = 200 / kShards;

TEST_P(ClockSeedShard, KeepsEveryInvariant) {
    RandomMapGenerator generator;
    // Shard 2 takes i from 50 to 74, which are the seeds 50 to 59 and then 100 to 114.
    for (int i = GetParam() * kSeedsPerShard; i < (GetParam() + 1) * kSeedsPerShard; ++i) {
        ASSERT_TRUE(generator.generate(clockSeed(i))) << "seed " << clockSeed(i);
        const std::vector<std::string> problems =
            checkRandomMapSet(generator.rows(), generator.continents(), s_facts);
        // The message is built only when the expectation fails, so front() is never asked of an
        // empty list.
        EXPECT_TRUE(problems.empty()) << "seed " << clockSeed(i) << ": " << problems.front();
    }
}

INSTANTIATE_TEST_SUITE_P(TwoHundredClockSeeds, ClockSeedShard, ::testing::Range(0, kShards));

TEST_F(MapInvariantsTest, EachBrokenInvariantIsNamed) {
    RandomMapGenerator generator;
    ASSERT_TRUE(generator.generate(5));
    struct Case {
        const char* name;
        std::function<void(std::vector<GrownContinent>&)> breakIt;
        const char* problem;
    };
    auto setTileAt = [](GrownContinent& c, GridCell cell, int kind) {
        setTile(c.grid.tiles(), cell.x, cell.r, std::uint8_t(kind));
    };
    const Case cases[] = {
        {"land in the band",
         [&](auto& set) {
             setTileAt(set[1], {1, 30}, 3);
         },
         "Sorrowen: land 3 in the outer band at (1, 30)"},
        {"a kind without Terrains entry", [&](auto& set) { setTileAt(set[0], set[0].armies[0], 99); },
         "kind 99 at"},
        {"a broken castle", [&](auto& set) { setTileAt(set[2], set[2].castles[0], 3); },
         "Ithquar: castle at"},
        {"a lone patch cell",
         [&](auto& set) {
             // Turns the first cell of kind 31 into kind 2 and its four side neighbours into kind
             // 3, so that nothing of the patch adjoins it. The return stops after one cell; a map
             // without kind 31 would stay whole and fail the case.
             for (int x = 0; x < 64; ++x)
                 for (int r = 0; r < 64; ++r)
                     if (tileAt(set[3].grid.tiles(), x, r) == 31) {
                         setTileAt(set[3], {x, r}, 2);
                         for (int d = -1; d <= 1; d += 2) {
                             setTileAt(set[3], {x + d, r}, 3);
                             setTileAt(set[3], {x, r + d}, 3);
                         }
                         return;
                     }
         },
         "Durmholt: patch cell 2 at"},
        {"a walled-in army",
         [&](auto& set) {
             // Only the eight cells around the army change. Its own cell keeps its kind, so the
             // problem expected is about getting away from the spot, not about standing on it.
             const GridCell a = set[1].armies[0];
             for (int dx = -1; dx <= 1; ++dx)
                 for (int dr = -1; dr <= 1; ++dr)
                     if (dx || dr)
                         setTileAt(set[1], {a.x + dx, a.r + dr}, 31);
         },
         "Sorrowen: Armies.000 at"},
        {"two spots on one cell", [&](auto& set) { set[0].armies[1] = set[0].armies[0]; },
         "Armies.001 shares"},
        {"a short list", [&](auto& set) { set[2].bonuses.pop_back(); },
         "Ithquar: 43 bonus-list spots, not 44"},
        {"a town off its tile", [&](auto& set) { set[0].towns[3].x += 1; }, "Vaelmark: Towns."},
        {"too much land",
         [&](auto& set) {
             // Fills all the water inside the outer band. The inner square is 58 cells a side,
             // both ends included, hence the 3364 land cells in the message.
             for (int x = kInnerFirst; x <= kInnerLast; ++x)
                 for (int r = kInnerFirst; r <= kInnerLast; ++r)
                     if (inTileFamily(kRawWater, tileAt(set[2].grid.tiles(), x, r)))
                         setTileAt(set[2], {x, r}, 3);
         },
         "Ithquar: 3364 land cells, above the target 1009"},
        {"town 0 moved", [&](auto& set) { set[0].towns[0].r += 1; },
         "town 0 is not right of the king's gate"},
    };
    // The set must be whole before it is spoiled, or a problem found below could be there without
    // the breakage.
    EXPECT_TRUE(checkRandomMapSet(generator.rows(), generator.continents(), s_facts).empty());
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the breakages from adding up.
        std::vector<GrownContinent> set = generator.continents();
        c.breakIt(set);
        // One breakage may bring several problems, so the expected text need only be part of one
        // of them.
        EXPECT_TRUE(mentions(checkRandomMapSet(generator.rows(), set, s_facts), c.problem)) << c.name;
    }
}
