// Towns on the map: their configuration, the visit that opens the town screen, the record, and the
// water cell beside the town where a rented boat is put.
#include "game/world/TownMapObj.h"

#include "engine/core/MemoryStream.h"
#include "game/world/SailObj.h"
#include "game/world/SaveChunk.h"
#include "game/world/StreamStrings.h"
#include "game/world/WorldSeams.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"
#include "tests/world/WorldFixture.h"

namespace {

// Kind 5 forest: neither walked nor sailed.
const char* const kTownConfig = "Terrains { 5 { } }\n"
                                "Spells { Combat { FireballSpell { Index = 0 Cost = 75 Value = 9 }\n"
                                "  LightningSpell { Index = 1 Cost = 50 Value = 5 } }\n"
                                "  Adventure { } }\n";

// Filled by the hook that a test puts in place of the town screen. The pointers own nothing and
// are only compared, never followed, and SetUp empties the list so that no town of an earlier test
// is left in it.
std::vector<const TownMapObj*> s_townScreens;

class Towns : public SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        // The seams are shared by the whole program, so they are copied before a test replaces one
        // and TearDown puts the copy back; otherwise a later test would still call this test's
        // hook.
        m_seams = worldSeams();
        s_townScreens.clear();
        loadSites(kTownConfig);
        // The spells stand in kTownConfig, so this has to follow loadSites.
        SpellSystem::instance().load();
    }
    void TearDown() override {
        worldSeams() = m_seams;
        SpellSystem::instance().clear();
        SiteTest::TearDown();
    }

    // Makes a town from bare keys without entering it in a continent. A test in which the hero
    // meets the town, or which counts the map's objects, adds it with addObject itself.
    CountedRef<TownMapObj> townFrom(const std::string& keys, const char* id = "Rill") {
        CountedRef<TownMapObj> town = makeRef<TownMapObj>();
        town->loadConfig(id, parsedConfig(keys));
        return town;
    }
    // Takes the length from the stream, so zero bytes inside a record survive in the string. The
    // caller's stream is left rewound to its start.
    static std::string allOf(MemoryStream& stream) {
        stream.seek(0);
        return std::string(reinterpret_cast<const char*>(stream.data()), size_t(stream.size()));
    }
    // A town record written by hand, field by field in the order the loader expects, so that a
    // test can give it what it chooses: an outdated spell name or a visited byte that is neither 0
    // nor 1.
    static std::string record(const char* spell, std::uint8_t visited) {
        CountedRef<MemoryStream> bytes = makeRef<MemoryStream>();
        const std::uint8_t version = 0;
        bytes->write(&version, 1);
        writeString(*bytes, "Town");
        writeString(*bytes, "Rill");
        writeI32(*bytes, 4);
        writeI32(*bytes, 5);
        writeString(*bytes, "Keep");
        writeString(*bytes, spell);
        bytes->write(&visited, 1);
        return allOf(*bytes);
    }
    // Loads one object into continent 0 and checks that the loader used up the record to its last
    // byte, which catches a field read too many or too few. An object of another class gives an
    // empty reference.
    CountedRef<TownMapObj> read(const std::string& bytes) {
        CountedRef<MemoryStream> stream = makeRef<MemoryStream>();
        stream->write(bytes.data(), std::uint32_t(bytes.size()));
        stream->seek(0);
        CountedRef<MapObj> object = readMapObj(*stream, continent(0));
        EXPECT_EQ(stream->tell(), stream->size());
        return CountedRef<TownMapObj>(dynamic_cast<TownMapObj*>(object.get()));
    }

    WorldSeams m_seams;
};

TEST_F(Towns, ATownReadsItsKeysAndSellsARandomSpellWithoutOne) {
    CountedRef<TownMapObj> town = townFrom("Castle = \"Keep\" X = 4 Y = 5 Spell = \"LightningSpell\"");
    EXPECT_EQ(town->id(), "Rill");
    EXPECT_EQ(town->castle(), "Keep");
    EXPECT_EQ(town->position(), (Point{4, 5}));
    EXPECT_EQ(town->soldSpell(), "LightningSpell");
    EXPECT_FALSE(town->isVisited());
    // Towns without a Spell key, each made after a different fixed seed, so the draws repeat from
    // run to run. The set must end up with both Combat spells and nothing else: a draw stuck on
    // one spell or giving an empty name fails.
    std::set<NarrowString> drawn;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        crt::srand(seed * 2654435761u);
        drawn.insert(townFrom("Castle = \"Keep\" X = 4 Y = 5")->soldSpell());
    }
    EXPECT_EQ(drawn, (std::set<NarrowString>{"FireballSpell", "LightningSpell"}));

    EXPECT_FATAL(townFrom("X = 4 Y = 5"), "Not found ID <Castle> in Town Rill");
    // A number in quotes is a string and is refused, with another message than the one for a
    // missing key.
    EXPECT_FATAL(townFrom("Castle = \"Keep\" X = \"4\" Y = 5"), "Cant get value of <X> in Town Rill");
    EXPECT_EQ(town->displayName(), u"Town of Rill");
}

TEST_F(Towns, AVisitOpensTheTownScreenAndMarksTheTownVisited) {
    CountedRef<TownMapObj> town = townFrom("Castle = \"Keep\" X = 4 Y = 5");
    // Until the town screen is there the visit only marks the town.
    EXPECT_TRUE(town->visit());
    EXPECT_TRUE(town->isVisited());
    worldSeams().showTownScreen = [](const CountedRef<TownMapObj>& shown) {
        s_townScreens.push_back(shown.get());
    };
    CountedRef<TownMapObj> other = townFrom("Castle = \"Keep\" X = 6 Y = 5", "Ford");
    continent(0).addObject(other);
    MainHero& hero = MainHero::instance();
    hero.moveToContinent(0, {5, 5});
    // The step leads onto the town's cell {6, 5}. The town is visited, but the hero stays at {5,
    // 5}: a town is entered from beside it. The list holds one town because the first was visited
    // before the hook was set.
    hero.moveTo({6, 5});
    EXPECT_EQ(s_townScreens, std::vector<const TownMapObj*>{other.get()});
    EXPECT_TRUE(other->isVisited());
    EXPECT_EQ(hero.position(), (Point{5, 5}));
}

TEST_F(Towns, TheRecordKeepsCastleSpellAndVisitAndMendsTheOldSpellName) {
    CountedRef<TownMapObj> town = townFrom("Castle = \"Keep\" X = 4 Y = 5 Spell = \"FireballSpell\"");
    town->visit();
    CountedRef<MemoryStream> stream = makeRef<MemoryStream>();
    town->save(*stream);
    CountedRef<TownMapObj> copy = read(allOf(*stream));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->castle(), "Keep");
    EXPECT_EQ(copy->soldSpell(), "FireballSpell");
    EXPECT_TRUE(copy->isVisited());
    // Loading enters the town in its continent's towns.
    EXPECT_EQ(continent(0).findTown("Rill"), copy);

    // Only the whole old name is mended. With one letter more, as in the next line, the name is
    // kept as it was read.
    EXPECT_EQ(read(record("LightingSpell", 0))->soldSpell(), "LightningSpell");
    EXPECT_EQ(read(record("LightingSpells", 0))->soldSpell(), "LightingSpells");
    EXPECT_FALSE(read(record("FireballSpell", 0))->isVisited());
    EXPECT_FATAL(read(record("FireballSpell", 2)),
                 "Invalid  format or save corrupted: Invalid visited flag of a town");
}

TEST_F(Towns, ARentedBoatLiesOnTheNearestWaterBesideTheTownWithLandAtHand) {
    // Cells given as offsets from the town; the town's own cell is forest, so only the cells around a
    // water cell can give it land at hand.
    struct Case {
        const char* what;
        Point town, hero;
        std::vector<Point> water;
        // Forest besides the town's own cell.
        std::vector<Point> forest;
        bool placed;
        Point boat;
    };
    // In the third case the hero is at {24, 20}. The water at {21, 20} is 3 columns away, but its
    // eight neighbours are water or forest, so the boat goes to {19, 20}, 5 columns away, with
    // grass beside it. In the fourth case the water at {22, 22} touches the hero's cell but not
    // the town's, so it does not count.
    const Case cases[] = {
        {"one water cell", {20, 20}, {20, 21}, {{-1, -1}}, {}, true, {19, 19}},
        {"the nearer of two, both by land", {20, 20}, {18, 20}, {{-1, 0}, {1, 0}}, {}, true, {19, 20}},
        {"the nearer have no land at hand: the farther",
         {20, 20},
         {24, 20},
         // Water and forest all round the three water cells east of the town; grass by the one west.
         {{1, -2}, {1, -1}, {1, 0}, {1, 1}, {1, 2}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {-1, 0}},
         {{0, -2}, {0, -1}, {0, 1}, {0, 2}},
         true,
         {19, 20}},
        {"no water beside the town", {20, 20}, {21, 21}, {{2, 2}}, {}, false, {}},
        {"a town on the edge: the cells off the grid are no water", {0, 20}, {1, 20}, {}, {}, false, {}},
        {"a town in the corner: the water on the grid", {63, 63}, {63, 62}, {{-1, 0}}, {}, true, {62, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new map: the fourth expects no boat and a single object although the
        // third has just placed a boat.
        loadSites(kTownConfig);
        Location& here = continent(0);
        here.grid()->setTerrain(c.town, 5);
        for (Point d : c.water)
            here.grid()->setTerrain({c.town.x + d.x, c.town.y + d.y}, 0);
        for (Point d : c.forest)
            here.grid()->setTerrain({c.town.x + d.x, c.town.y + d.y}, 5);
        CountedRef<TownMapObj> town = townFrom("Castle = \"Keep\" X = " + std::to_string(c.town.x) +
                                               " Y = " + std::to_string(c.town.y));
        here.addObject(town);
        MainHero& hero = MainHero::instance();
        // The hero's cell decides which water is the nearest, so he must stand in place before the
        // boat is asked for.
        hero.moveToContinent(0, c.hero);
        EXPECT_EQ(placeRentedBoat(*town), c.placed);
        EXPECT_EQ(hero.hasBoat(), c.placed);
        EXPECT_EQ(here.objectCount(), c.placed ? 2 : 1);
        if (c.placed) {
            EXPECT_EQ(hero.boat()->position(), c.boat);
            EXPECT_NE(dynamic_cast<SailObj*>(hero.boat().get()), nullptr);
            // The boat on the map and the hero's boat are one object, added behind the town.
            EXPECT_EQ(here.object(1), hero.boat());
        }
    }
}

class TownsBlock : public WorldTest {
protected:
    void TearDown() override {
        SpellSystem::instance().clear();
        WorldTest::TearDown();
    }
};

TEST_F(TownsBlock, EachChildIsATownInTheObjectsAndTheTowns) {
    putTerrain("A.ovmap", gridFile(3));
    loadConfig(std::string(kTownConfig) + "Maps {\n" +
               continentText("A", 0,
                             "Towns {\n Rill { Castle = \"Keep\" X = 4 Y = 5 }\n"
                             " Ford { Castle = \"Tower\" X = 6 Y = 7 Spell = \"FireballSpell\" }\n}") +
               "}\n");
    // Rill names no spell and draws one while it loads, so the spells must be there before the
    // world.
    SpellSystem::instance().load();
    World::instance().load();
    Location& a = *World::instance().location(0);
    ASSERT_EQ(a.objectCount(), 2);
    ASSERT_EQ(a.townCount(), 2);
    // Ford comes first although the config lists Rill first, so a town's index does not follow the
    // order of the text.
    EXPECT_EQ(a.town(0)->id(), "Ford");
    EXPECT_EQ(a.town(1)->id(), "Rill");
    EXPECT_EQ(a.object(0), a.town(0));
    EXPECT_EQ(static_cast<TownMapObj&>(*a.findTown("Rill")).castle(), "Keep");
}

} // namespace
