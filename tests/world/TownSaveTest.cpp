// The boat, signs, towns, dwellings and wandering armies through a saved game and back: the same kinds
// in the same order with the same fields, the old spell name mended, the signs made again by what the
// save recorded, and a second save alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "game/world/CurrentSaveName.h"
#include "game/world/EnemyArmy.h"
#include "game/world/JoiningArmy.h"
#include "game/world/MainHero.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/SailObj.h"
#include "game/world/SaveGame.h"
#include "game/world/SignMapObj.h"
#include "game/world/SpellSystem.h"
#include "game/world/TimeSystem.h"
#include "game/world/TownMapObj.h"
#include "platform/Time.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ObjectLines.h"
#include "tests/world/SaveBytes.h"
#include "tests/world/WorldFixture.h"

namespace {

using namespace save_bytes;

const char* const kSigns = "Signs {\n 0 { Text = \"Mind the bog\" X = 3 Y = 3 }\n}\n";

// One continent by the sea with every kind, and one of water with a sign of its own.
std::string townsConfig() {
    // Kind 70: the ground of the roster's Crown dwellings.
    return "Rules { StepsPerDay = 3 DaysPerWeek = 7 }\nTerrains { 70 { Walk = 1 } }\n"
           "Spells {\nCombat {\n  FireballSpell { Index = 0 Cost = 75 Value = 9 }\n"
           "  LightningSpell { Index = 1 Cost = 50 Value = 5 }\n}\nAdventure { }\n}\n"
           "Maps {\n" +
           continentText(
               "A", 0,
               std::string(kSigns) +
                   "Enemies { StdDef = \"0\" CastleDef = \"0\" Legends {\n"
                   "  0 { Weight = 1 Peasants { Count = 20 } }\n}\n}\n"
                   "Towns {\n Rill { Castle = \"Keep\" X = 8 Y = 8 Spell = \"FireballSpell\" }\n"
                   " Ford { Castle = \"Tower\" X = 12 Y = 8 }\n}\n"
                   "Armies {\n 000 { X = 20 Y = 20 }\n 001 { X = 24 Y = 20 }\n}\n"
                   "Misc {\n Farm { Type = \"WarriorsSource\" X = 6 Y = 4 Units = \"Peasants\" }\n}\n") +
           continentText("B", 1, "Signs {\n 0 { Text = \"Open sea\" X = 9 Y = 9 }\n}\n") + "}\n";
}

// Every object of every continent, one line each, after its continent's id.
std::vector<std::string> objects() {
    std::vector<std::string> lines;
    const World& world = World::instance();
    for (int c = 0; c < world.count(); ++c)
        for (const std::string& line : objectLines(*world.location(c)))
            lines.push_back(world.location(c)->id() + " " + line);
    return lines;
}

// Where two byte strings first differ (a shorter one ends there), or -1 when they are alike.
long firstDifference(const std::string& a, const std::string& b) {
    auto [at, other] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return at == a.end() && other == b.end() ? -1 : long(at - a.begin());
}

class TownSave : public WorldTest {
protected:
    void SetUp() override {
        platform::resetClock();
        resetSaveName();
        putTerrain("A.ovmap", gridFile(3, {{{9, 9}, 0}, {{13, 9}, 0}}));
        putTerrain("B.ovmap", gridFile(0));
        loadConfig(townsConfig());
        SpellSystem::instance().load();
        World::instance().load();
        MainHero& hero = MainHero::instance();
        hero = MainHero();
        hero.setClassName("Knight");
        hero.parseArmy("Archers:4");
        hero.moveToContinent(0, {10, 10});
        TimeSystem::instance() = TimeSystem();
        TimeSystem::instance().loadRules();
        TimeSystem::instance().setDaysLeft(100);
    }
    void TearDown() override {
        TimeSystem::instance() = TimeSystem();
        MainHero::instance() = MainHero();
        SpellSystem::instance().clear();
        resetSaveName();
        WorldTest::TearDown();
    }

    std::string save(const NarrowString& name) {
        CurrentSaveName::set(name);
        saveGame();
        return m_root.get(name + ".sav");
    }
    static Location& continent(int i) { return *World::instance().location(i); }
    template <typename Kind> static Kind& first(int c) {
        Location& location = continent(c);
        for (int i = 0; i < location.objectCount(); ++i)
            if (auto* object = dynamic_cast<Kind*>(location.object(i).get());
                object && typeid(*object) == typeid(Kind))
                return *object;
        throw std::runtime_error("no such object");
    }
};

TEST_F(TownSave, EveryKindComesBackWithItsFields) {
    first<RecruitDwelling>(0).setAvailable(7);
    TownMapObj& rill = static_cast<TownMapObj&>(*continent(0).findTown("Rill"));
    rill.visit();
    // A game saved before the spell got its right name.
    rill.setSpell("LightingSpell");
    first<EnemyArmy>(0).army()->clear();
    CountedRef<JoiningArmy> band = makeRef<JoiningArmy>();
    band->setPosition({30, 30});
    band->army()->parse("Archers:3");
    continent(0).addObject(band);
    ASSERT_TRUE(placeRentedBoat(rill));
    // The sea's sign is gone when the game is saved: the save says the continent had none.
    continent(1).removeObject(&first<SignMapObj>(1));

    std::vector<std::string> before = objects();
    const std::string file = save("1");
    MainHero::instance() = MainHero();
    World::instance().clear();
    EXPECT_NO_FATAL(loadGame("1"));

    for (std::string& line : before)
        if (size_t at = line.find("LightingSpell"); at != std::string::npos)
            line.replace(at, 13, "LightningSpell");
    EXPECT_EQ(objects(), before);
    const NarrowString fordSpell = static_cast<TownMapObj&>(*continent(0).findTown("Ford")).soldSpell();
    EXPECT_EQ(objects(), (std::vector<std::string>{
                             "A Sign 'Mind the bog' 3,3",
                             "A Town 'Ford' 12,8 Tower " + fordSpell,
                             "A Town 'Rill' 8,8 Keep LightningSpell visited",
                             "A Enemy '' 20,20 []",
                             "A Enemy '' 24,20 [Peasants:20]",
                             "A Recr '' 6,4 Peasants 7",
                             "A Join '' 30,30 [Archers:3]",
                             "A Sail '' 9,9 the hero's",
                         }));
    EXPECT_EQ(continent(0).townCount(), 2);
    EXPECT_EQ(continent(0).town(1).get(), continent(0).findTown("Rill").get());

    // Saved again, the mended spell name goes into the save; from then on the continents save alike.
    const std::string second = save("2");
    EXPECT_NE(chunks(file).find("LightingSpell"), std::string::npos);
    EXPECT_EQ(chunks(second).find("LightingSpell"), std::string::npos);
    EXPECT_NO_FATAL(loadGame("2"));
    EXPECT_EQ(objects(), before);
    const std::string third = save("3");
    const Chunk locs = topChunks(chunks(second))[0];
    ASSERT_EQ(locs.tag, "LOCS");
    EXPECT_EQ(firstDifference(chunks(third).substr(0, locs.size), chunks(second).substr(0, locs.size)), -1);
}

} // namespace
