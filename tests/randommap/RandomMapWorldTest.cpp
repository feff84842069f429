// A new game's random maps: map.ini merged over the default ov.ini, and the world built from it with the
// generated grids; the kinds of map objects are stood in for by loaders that record what they are given.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ConfigParser.h"
#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "game/randommap/RandomMapGenerator.h"
#include "game/randommap/RandomMapNames.h"
#include "game/randommap/RandomMaps.h"
#include "game/world/CastleObj.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"
#include "tests/world/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 3141;

// What a stand-in loader was given: the block, the continent's index, the entry and its cell.
struct Loaded {
    // The text of locationBlockName(), so the misc kinds appear with their prefix, as in
    // "Misc.KingsCastle".
    std::string block;
    int continent;
    std::string id;
    Point cell;

    // Equality is derived from operator<, so both look at the same five values and a std::set and
    // a direct comparison cannot disagree.
    bool operator==(const Loaded& o) const { return !(*this < o) && !(o < *this); }
    bool operator<(const Loaded& o) const {
        return std::tie(block, continent, id, cell.x, cell.y) <
               std::tie(o.block, o.continent, o.id, o.cell.x, o.cell.y);
    }
};

// The loaders are plain functions with no object of their own, so what they record goes into this
// one static list. It outlives a test, which is why StandInLoaders empties it.
std::vector<Loaded>& loaded() {
    static std::vector<Loaded> entries;
    return entries;
}

// A loader is not told which block it serves. The kind is therefore a template argument, and each
// instantiation records under its own block name.
template <LocationBlock kBlock> void recordBlock(Location& location, const CountedRef<Dispatcher>& block) {
    forEachChildNode(block, [&](const NarrowString& name, const CountedRef<Dispatcher>& child) {
        Point cell;
        ConfigValue* x = Dispatcher::findValue(child.get(), "X");
        ConfigValue* y = Dispatcher::findValue(child.get(), "Y");
        // A failed ASSERT returns from the lambda only: this child is not recorded, and the later
        // comparison of the lists then shows it as absent too. The pointers are tested first, so a
        // child without X or Y is never read.
        ASSERT_TRUE(x && y && x->getInt(cell.x) && y->getInt(cell.y)) << name;
        loaded().push_back({locationBlockName(kBlock), location.index(), name, cell});
    });
}

// The misc loaders receive the cell ready-made, so unlike recordBlock() nothing has to be read
// from the config node.
template <LocationBlock kBlock>
void recordMisc(Location& location, const NarrowString& id, const CountedRef<Dispatcher>&, Point cell) {
    loaded().push_back({locationBlockName(kBlock), location.index(), id, cell});
}

void ignoreBlock(Location&, const CountedRef<Dispatcher>&) {}

// The stand-ins for the test; the loaders that were there come back afterwards.
struct StandInLoaders {
    // Cleared at both ends, so that a test neither sees entries of an earlier one nor leaves its
    // own behind.
    StandInLoaders() { loaded().clear(); }
    ~StandInLoaders() { loaded().clear(); }

    // The game's own, for tests that build the castles.
    LocationBlockLoader realCastles = locationBlockLoader(LocationBlock::Castles);

    ScopedBlockLoader towns{LocationBlock::Towns, recordBlock<LocationBlock::Towns>};
    // Must stay below realCastles: members are initialised in the order of declaration, and after
    // this line the registered castle loader is the recording one.
    ScopedBlockLoader castles{LocationBlock::Castles, recordBlock<LocationBlock::Castles>};
    ScopedBlockLoader armies{LocationBlock::Armies, recordBlock<LocationBlock::Armies>};
    ScopedBlockLoader bonuses{LocationBlock::Bonuses, recordBlock<LocationBlock::Bonuses>};
    ScopedBlockLoader bonusDef{LocationBlock::BonusDef, ignoreBlock};
    ScopedBlockLoader signs{LocationBlock::Signs, ignoreBlock};
    ScopedMiscLoader king{LocationBlock::KingsCastle, recordMisc<LocationBlock::KingsCastle>};
    ScopedMiscLoader teacher{LocationBlock::TeachSpells, recordMisc<LocationBlock::TeachSpells>};
};

// The default data set's ov.ini and grids in a device root of the test's own, so the generated folder
// is written beside them and not into the build's device root.
class RandomMapWorldTest : public ::testing::Test {
protected:
    // The order matters. The files must be in place before the folder becomes a resource source,
    // and the source must exist before ov.ini can be opened through it.
    void SetUp() override {
        const char* binary = std::getenv("ORVANE_BINARY_DIR");
        ASSERT_TRUE(binary);
        const fs::path device = fs::path(binary) / "device";
        fs::create_directories(m_root.path() / "root/Data/Terr");
        fs::copy_file(device / "ov.ini", m_root.path() / "root/Data/ov.ini");
        for (int i = 0; i < kRandomContinentCount; ++i) {
            // A grid file is named after its continent id, for example "Vaelmark.ovmap".
            const std::string grid = std::string(randomContinentId(i)) + ".ovmap";
            fs::copy_file(device / "Terr" / grid, m_root.path() / "root/Data/Terr" / grid);
        }
        resetResourceRegistry();
        setAppFolder(u"\\");
        addResourceSource("", "Data", SourceKind::Folder);
        ReadBuffer config = readWholeStream(openResource("ov.ini"));
        parseConfig(&createRootDispatcher(), config);
        TerrainTable::instance().load();
    }
    // World, terrain table, config tree and registry are shared by the whole process, so the next
    // test would otherwise start with this one's state. The world goes before the tree it was
    // loaded from.
    void TearDown() override {
        World::instance().clear();
        TerrainTable::instance().reset();
        releaseRootDispatcher();
        resetResourceRegistry();
        setAppFolder(u"");
    }

    // The new-game screen's steps: the folder, the maps, the folder as a resource, map.ini merged.
    void generateAndMerge() {
        createDirectory(appFolder() + u"OVMRG");
        RandomMapOptions options;
        options.seed = kSeed;
        // A failed ASSERT in this helper leaves the helper only; the test that called it carries
        // on.
        ASSERT_TRUE(writeRandomMaps(appFolder() + u"OVMRG", options));
        // Added once the files are written, beside the "Data" source from SetUp(), so map.ini can
        // be opened by its bare name.
        addResourceSource("", "OVMRG", SourceKind::Folder);
        ASSERT_TRUE(resourceExists("map.ini"));
        ReadBuffer mapIni = readWholeStream(openResource("map.ini"));
        // Parsed into the existing root and not a new one, so keys that only ov.ini has survive
        // the merge.
        parseConfig(rootDispatcher(), mapIni);
    }

    testing_support::TempDeviceRoot m_root;
    StandInLoaders m_loaders;
};

// A path without a node gives an empty set. The continents with no "Misc" entries rely on that,
// since their expected set is empty as well.
std::set<std::string> childNames(const NarrowString& path) {
    std::set<std::string> names;
    if (CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), path))
        for (NarrowString name = node->firstChildName(); !name.empty(); name = node->nextChildName(name))
            names.insert(name);
    return names;
}

// Generator rows count from the opposite edge to map y: r = 0 becomes y = 63 and r = 63 becomes y
// = 0, while x stays the same.
Point mapPoint(GridCell c) {
    return {c.x, 63 - c.r};
}

} // namespace

TEST_F(RandomMapWorldTest, MergedListsAreExactlyTheWrittenOnes) {
    generateAndMerge();
    RandomMapGenerator generator;
    // The same seed must give the same continents as those already written to disk. Every expected
    // value below depends on it.
    ASSERT_TRUE(generator.generate(kSeed));
    for (int i = 0; i < kRandomContinentCount; ++i) {
        const NarrowString block = NarrowString("Maps.") + randomContinentId(i);
        const GrownContinent& c = generator.continents()[i];
        std::set<std::string> towns, castles, bonuses, armies;
        // Town j and castle j take their names from pair j. The loop counts towns because the
        // first continent's last castle is the king's, which is listed under "Misc".
        for (std::size_t j = 0; j < c.towns.size(); ++j) {
            towns.insert(randomTownCastlePairs(i)[j].town);
            castles.insert(randomTownCastlePairs(i)[j].castle);
        }
        // The first continent's last bonus site belongs to the spell teacher and is not listed
        // under "Bonuses". With five sites there, the expected names are 000 to 003.
        const std::size_t bonusCount = c.bonuses.size() - (i == 0 ? 1 : 0);
        for (std::size_t j = 0; j < bonusCount; ++j)
            bonuses.insert(formatString("%03zu", j));
        for (std::size_t j = 0; j < c.armies.size(); ++j)
            armies.insert(formatString("%03zu", j));
        EXPECT_EQ(childNames(block + ".Towns"), towns) << block;
        EXPECT_EQ(childNames(block + ".Castles"), castles) << block;
        EXPECT_EQ(childNames(block + ".Bonuses"), bonuses) << block;
        EXPECT_EQ(childNames(block + ".Armies"), armies) << block;
        const std::set<std::string> misc =
            i == 0 ? std::set<std::string>{"KingsCastle", "Velmora"} : std::set<std::string>{};
        EXPECT_EQ(childNames(block + ".Misc"), misc) << block;
        // The header keys of ov.ini that map.ini does not write stay.
        EXPECT_TRUE(Dispatcher::findNode(rootDispatcher(), block + ".Enemies")) << block;
    }
}

TEST_F(RandomMapWorldTest, TheWorldIsBuiltFromTheGeneratedGridsWithItsSitesOnTheirTiles) {
    generateAndMerge();
    // The population comes with its own kinds; here it is switched on so that "Bonuses" is read.
    for (int i = 0; i < kRandomContinentCount; ++i)
        rootDispatcher()
            ->lookupPath("Maps")
            ->asDispatcher()
            ->getOrCreateChild(randomContinentId(i))
            ->getOrCreateChild("BonusDef");
    EXPECT_NO_FATAL(World::instance().load());
    ASSERT_EQ(World::instance().count(), 4);

    RandomMapGenerator generator;
    ASSERT_TRUE(generator.generate(kSeed));
    std::set<Loaded> expected;
    for (int i = 0; i < kRandomContinentCount; ++i) {
        const Location& location = *World::instance().location(i);
        const GrownContinent& c = generator.continents()[i];
        EXPECT_EQ(location.id(), randomContinentId(i));
        EXPECT_EQ(location.arrival(), (Point{1, 1}));
        // The grid is the generated one, every cell unexplored.
        const auto written = terrainFileBytes(c.grid.tiles());
        for (int b = 0; b < kMapCells; ++b)
            ASSERT_EQ(location.grid()->bytes()[b], written[b] | kCellUnexplored)
                << location.id() << " byte " << b;
        for (std::size_t j = 0; j < c.towns.size(); ++j) {
            expected.insert({"Towns", i, randomTownCastlePairs(i)[j].town, mapPoint(c.towns[j])});
            expected.insert({"Castles", i, randomTownCastlePairs(i)[j].castle, mapPoint(c.castles[j])});
            EXPECT_EQ(location.terrainKind(mapPoint(c.towns[j])), kRawTown);
            EXPECT_EQ(location.terrainKind(mapPoint(c.castles[j])), 10);
        }
        for (std::size_t j = 0; j < c.armies.size(); ++j)
            expected.insert({"Armies", i, formatString("%03zu", j), mapPoint(c.armies[j])});
        // The 1 is added on the left and not taken from size(), which is unsigned and would wrap
        // round on an empty list. With five sites on the first continent, j runs from 0 to 3.
        for (std::size_t j = 0; j + (i == 0 ? 1 : 0) < c.bonuses.size(); ++j)
            expected.insert({"Bonuses", i, formatString("%03zu", j), mapPoint(c.bonuses[j])});
    }
    const GrownContinent& first = generator.continents()[0];
    // The king's castle stands on the last castle site and the teacher on the last bonus site, the
    // two that the loops above leave out.
    expected.insert({"Misc.KingsCastle", 0, kKingsCastleId, mapPoint(first.castles.back())});
    expected.insert({"Misc.TeachSpells", 0, kSpellTeacherId, mapPoint(first.bonuses.back())});
    // Compared as sets, so the order in which the world loads its blocks does not matter.
    EXPECT_EQ(std::set<Loaded>(loaded().begin(), loaded().end()), expected);
    // A set would hide an entry loaded twice, so the raw count is compared too.
    EXPECT_EQ(loaded().size(), expected.size()) << "each entry once";
}

TEST_F(RandomMapWorldTest, TheDefaultVillainsTakeCastlesOfTheGeneratedContinents) {
    generateAndMerge();
    ScopedBlockLoader castles(LocationBlock::Castles, m_loaders.realCastles);
    loadArmyDefs();
    EXPECT_NO_FATAL(World::instance().load());
    VillainRegistry& villains = VillainRegistry::instance();
    EXPECT_NO_FATAL(villains.loadDefinitions());
    EXPECT_NO_FATAL(villains.distribute());
    // Without villains the loop below would pass without checking anything.
    ASSERT_GT(villains.count(), 0);
    for (int i = 0; i < villains.count(); ++i) {
        const Villain& villain = *villains.at(i);
        NarrowString continentId;
        // The continent comes from the villain's own definition, so a castle given to it on
        // another continent fails the lookup below.
        ASSERT_TRUE(Dispatcher::findValue(villain.configNode().get(), "Continent")->getString(continentId));
        CountedRef<MapObj> held = World::instance().findLocation(continentId)->findCastle(villain.castleId());
        // An ASSERT, because the next line dereferences the castle.
        ASSERT_TRUE(held) << villain.name() << " holds a castle of " << continentId;
        EXPECT_EQ(dynamic_cast<CastleObj&>(*held).garrison(), villain.army());
    }
    // The fixture's TearDown() does not touch villains, army definitions or animations, so the
    // test that loads them clears them itself.
    villains.clear();
    clearArmyDefs();
    resetAnimations();
}
