// Test helper: the time system on the fixture roster with rules of the test's own, a world of
// continents whose objects count their weeks, a fresh hero, and the game's end hooks counted.
#pragma once

#include <gtest/gtest.h>

#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/Search.h"
#include "game/world/TimeSystem.h"
#include "game/world/World.h"
#include "tests/world/ArmyRoster.h"

// A map object that only logs its weekly hook as "<id> week".
class WeeklyTestObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    bool visit() override { return false; }
    void onNewWeek() override;

    static std::vector<std::string> log;
};

struct GameEnds {
    int lost = 0;
    int won = 0;
};
GameEnds& gameEnds();

// The roster, "Rules" with the given numbers, two continents with two weekly objects each, a hero
// with the army text, and the time system with `daysLeft`.
class TimeFixture {
protected:
    TimeFixture();
    ~TimeFixture();

    // Parses the roster and `config` into a new root; the rules from it.
    void loadRules(int stepsPerDay, int daysPerWeek, int daysLeft, const std::string& more = {});
    void setArmy(const std::string& text);

    static TimeSystem& time() { return TimeSystem::instance(); }
    static MainHero& hero() { return MainHero::instance(); }
};
