// Test helper: a world of two continents with castles and two villains of the fixture roster, the
// hero on the first continent, and the villains' draws taken from a script of the test's own.
#pragma once

#include <deque>
#include <string>

#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/MainHero.h"
#include "game/world/TimeSystem.h"
#include "game/world/VillainRegistry.h"
#include "tests/world/WorldFixture.h"

// One block a line: a "}" leaves the rest of its line in the block it closed.
// A: three castles with garrisons of three Wights. B: one castle whose "CastleDef" draws nothing.
inline std::string castleWorldText() {
    const std::string wights = "Enemies { StdDef = \"0\" CastleDef = \"0\" Legends { 0 { Weight = 1 "
                               "Wights { Count = 3 } } } }\n";
    const std::string nothing = "Enemies { StdDef = \"\" CastleDef = \"\" Legends { 0 { Weight = 1 "
                                "Peasants { Count = 1 } } } }\n";
    return continentText("A", 0,
                         wights + "Castles {\n Ash { X = 10 Y = 10 }\n Birch { X = 20 Y = 10 }\n"
                                  " Cedar { X = 30 Y = 10 }\n}\n") +
           continentText("B", 1, nothing + "Castles {\n Dale { X = 10 Y = 20 }\n}\n");
}

inline const char* const kCastleVillains =
    "Villains {\n"
    "  1 { Reward = 500 Army = \"Leeches:2,Archers:10\" Continent = \"A\" }\n"
    "  7 { Reward = 900 Army = \"Demons:1\" Continent = \"A\" }\n"
    "}\n";

// The draws the villains make: each takes the next scripted value (modulo the choices), 0 when the
// script is used up; the number of choices of every draw is kept.
struct ScriptedDraws {
    static std::deque<int>& script() {
        static std::deque<int> values;
        return values;
    }
    static std::vector<int>& choices() {
        static std::vector<int> counts;
        return counts;
    }
    static int pick(int n) {
        choices().push_back(n);
        int value = 0;
        if (!script().empty()) {
            value = script().front();
            script().pop_front();
        }
        return n > 0 ? value % n : 0;
    }
};

class CastleWorldTest : public WorldTest {
protected:
    void SetUp() override {
        putTerrain("A.ovmap", gridFile(3));
        putTerrain("B.ovmap", gridFile(3));
        ScriptedDraws::script().clear();
        ScriptedDraws::choices().clear();
        VillainRegistry::setRandomSource(ScriptedDraws::pick);
        loadCastleWorld();
    }
    void TearDown() override {
        VillainRegistry::instance().clear();
        VillainRegistry::setRandomSource(nullptr);
        MainHero::instance() = MainHero();
        TimeSystem::instance() = TimeSystem();
        WorldTest::TearDown();
    }

    // The world and the villains defined, none placed yet; the hero on A.
    void loadCastleWorld(const std::string& more = {}) {
        loadConfig("Rules { StepsPerDay = 4 DaysPerWeek = 7 }\nMaps {\n" + castleWorldText() + "}\n" +
                   kCastleVillains + more);
        World::instance().load();
        TimeSystem::instance() = TimeSystem();
        TimeSystem::instance().loadRules();
        VillainRegistry::instance().loadDefinitions();
        MainHero::instance() = MainHero();
        MainHero::instance().moveToContinent(0, {5, 5});
    }
    // Places the villains with these draws.
    void distribute(std::initializer_list<int> draws) {
        ScriptedDraws::script().assign(draws);
        VillainRegistry::instance().distribute();
    }

    static CountedRef<CastleObj> castle(const char* id) {
        for (int i = 0; i < World::instance().count(); ++i)
            if (CountedRef<MapObj> found = World::instance().location(i)->findCastle(id))
                return CountedRef<CastleObj>(dynamic_cast<CastleObj*>(found.get()));
        return nullptr;
    }
    static CountedRef<Villain> villain(int number) { return VillainRegistry::instance().find(number); }
    static MainHero& hero() { return MainHero::instance(); }
};

// "Vil:1 Leeches:2,Archers:10 flags=3": the owner's tag (and villain), the garrison ("-" for none) and
// the flags.
inline std::string describeCastle(const CastleObj& castle) {
    std::string owner = castle.owner() ? castle.owner()->tag() : "-";
    if (auto* held = dynamic_cast<const VillainOwner*>(castle.owner().get()))
        owner += ":" + std::to_string(held->villain()->number());
    const std::string garrison = castle.garrison() ? castle.garrison()->toText() : "-";
    return owner + " " + (garrison.empty() ? "(empty)" : garrison) +
           " flags=" + std::to_string(castle.flags());
}

// "Ash located Leeches:2": the villain's castle ("-" for none), whether located, and his army.
inline std::string describeVillain(const Villain& villain) {
    const std::string army = villain.army() ? villain.army()->toText() : "-";
    return (villain.castleId().empty() ? "-" : villain.castleId()) +
           (villain.isLocated() ? " located " : " ") + (army.empty() ? "(empty)" : army);
}
