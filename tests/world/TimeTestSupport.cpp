// Test helper: the time system's fixture and its counting map objects.
#include "tests/world/TimeTestSupport.h"

#include "game/world/MapGrid.h"
#include "game/world/UnitProviders.h"
#include "game/world/WorldSeams.h"

namespace {

// Surrounds the global time system with a small world whose reactions can be counted. The
// fixture's constructor builds two continents of two objects each and routes the fail and winner
// screens to counters; its destructor puts the globals back. A test then calls loadRules to load
// the texts and set the days, and setArmy where it needs squads. The log and the counters are
// shared by all tests, so the constructor empties them.
class WeeklyTestFactory : public MapObjFactory {
public:
    WeeklyTestFactory() : MapObjFactory("TestWeekly") {}
    CountedRef<MapObj> create() const override { return makeRef<WeeklyTestObj>(); }
};

WeeklyTestFactory s_weeklyFactory;

void countLost() {
    ++gameEnds().lost;
}

void countWon() {
    ++gameEnds().won;
}

} // namespace

std::vector<std::string> WeeklyTestObj::log;

const MapObjFactory& WeeklyTestObj::factory() const {
    return s_weeklyFactory;
}

void WeeklyTestObj::onNewWeek() {
    log.push_back(id() + " week");
}

GameEnds& gameEnds() {
    static GameEnds ends;
    return ends;
}

// The world is built before any rules are loaded, so a test has to call loadRules before it counts
// steps.
TimeFixture::TimeFixture() {
    WeeklyTestObj::log.clear();
    gameEnds() = {};
    worldSeams().showFailScreen = countLost;
    worldSeams().showWinnerScreen = countWon;
    LocationList continents;
    for (const char* prefix : {"A", "B"}) {
        CountedRef<Location> continent = makeRef<Location>();
        continent->setGrid(makeRef<MapGrid>());
        for (int i = 1; i <= 2; ++i) {
            CountedRef<WeeklyTestObj> object = makeRef<WeeklyTestObj>();
            // The ids become A1, A2, B1 and B2, so a log entry tells both the continent and the
            // place in it.
            object->setId(prefix + std::to_string(i));
            continent->addObject(object);
        }
        continents.push_back(continent);
    }
    World::instance().assign(continents);
    hero() = MainHero();
    searchState() = {};
}

// These globals outlive the fixture, so whatever stayed set here would reach the next test.
TimeFixture::~TimeFixture() {
    World::instance().clear();
    hero() = MainHero();
    time() = TimeSystem();
    searchState() = {};
    worldSeams().showFailScreen = nullptr;
    worldSeams().showWinnerScreen = nullptr;
    clearArmyDefs();
    releaseRootDispatcher();
    setUnitOfWeekProvider(nullptr);
    setLeadershipProvider(nullptr);
}

void TimeFixture::loadRules(int stepsPerDay, int daysPerWeek, int daysLeft, const std::string& more) {
    loadArmyTexts({fileText(armyFixtures() / "roster.ini"),
                   "Rules {\nStepsPerDay = " + std::to_string(stepsPerDay) +
                       "\nDaysPerWeek = " + std::to_string(daysPerWeek) + "\n}\n" + more});
    time().loadRules();
    // Reading the rules does not touch the days left, so they are set here for each load.
    time().setDaysLeft(daysLeft);
}

void TimeFixture::setArmy(const std::string& text) {
    // The old squads go first, so that the text alone decides the army.
    hero().army()->clear();
    hero().parseArmy(text);
}
