// The hero's step on a fixture grid (travel mode x terrain x what stands on the cell), waiting on the
// own cell, flying and landing, the boat, travel between continents and the hidden sceptre.
#include "game/world/MainHero.h"

#include "game/world/UnitTables.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/HeroWorld.h"

namespace {

// A thing on the map that refuses the step or lets the hero on, counting its visits and the step
// hooks it sees.
class StepTestObj : public MapObj {
public:
    explicit StepTestObj(bool refuses = false) : blocks(refuses) {}
    const MapObjFactory& factory() const override;
    bool visit() override {
        ++visits;
        return blocks;
    }
    void onHeroMoved() override { ++stepsSeen; }

    bool blocks;
    int visits = 0;
    int stepsSeen = 0;
};

// The boat as the hero rents it: walking onto it boards it, which is no step.
class BoatTestObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    bool visit() override {
        MainHero::instance().setPosition(position());
        MainHero::instance().setTravelMode(TravelMode::Water);
        return true;
    }
};

template <typename T> class TestFactory : public MapObjFactory {
public:
    using MapObjFactory::MapObjFactory;
    CountedRef<MapObj> create() const override { return makeRef<T>(); }
};

const TestFactory<StepTestObj> s_stepFactory("HeroStepTest");
const TestFactory<BoatTestObj> s_boatFactory("HeroBoatTest");

const MapObjFactory& StepTestObj::factory() const {
    return s_stepFactory;
}

const MapObjFactory& BoatTestObj::factory() const {
    return s_boatFactory;
}

class MainHeroMove : public HeroTest {
protected:
    // The hero at (20, 20) on grass, and a watcher far away that counts the steps' hooks.
    MainHero& startHero() {
        MainHero& hero = newHero();
        hero.moveToContinent(0, kStart);
        m_watcher = place<StepTestObj>(0, {50, 50});
        return hero;
    }
    template <typename T, typename... Args>
    CountedRef<T> place(int continentIndex, Point cell, Args... args) {
        CountedRef<T> object = makeRef<T>(args...);
        object->setPosition(cell);
        continent(continentIndex).addObject(object);
        return object;
    }
    CountedRef<MapObj> rentBoat(Point cell) {
        CountedRef<MapObj> boat = place<BoatTestObj>(0, cell);
        MainHero::instance().setBoat(boat);
        return boat;
    }

    static constexpr Point kStart{20, 20};
    static constexpr Point kEast{21, 20};
    CountedRef<StepTestObj> m_watcher;
};

TEST_F(MainHeroMove, AStepByTravelModeTerrainAndWhatStandsThere) {
    enum Thing { kNothing, kBlocking, kLettingOn };
    struct Case {
        TravelMode mode;
        int terrain;
        // With nothing on the cell (or a thing that lets the hero on).
        bool steps;
        TravelMode modeAfter;
    };
    const Case cases[] = {
        {TravelMode::Land, kGrass, true, TravelMode::Land},
        {TravelMode::Land, kMarsh, true, TravelMode::Land},
        {TravelMode::Land, kWater, false, TravelMode::Land},
        {TravelMode::Land, kForest, false, TravelMode::Land},
        {TravelMode::Water, kWater, true, TravelMode::Water},
        // Ashore: the boat stays behind.
        {TravelMode::Water, kGrass, true, TravelMode::Land},
        {TravelMode::Water, kMarsh, true, TravelMode::Land},
        {TravelMode::Water, kForest, false, TravelMode::Water},
        {TravelMode::Fly, kGrass, true, TravelMode::Fly},
        {TravelMode::Fly, kWater, true, TravelMode::Fly},
        {TravelMode::Fly, kForest, true, TravelMode::Fly},
    };
    for (const Case& c : cases) {
        for (Thing thing : {kNothing, kBlocking, kLettingOn}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << int(c.mode) << " terrain " << c.terrain << " thing " << thing);
            load();
            MainHero& hero = startHero();
            setCell(0, kStart, c.mode == TravelMode::Water ? kWater : kGrass);
            CountedRef<MapObj> boat;
            if (c.mode == TravelMode::Water)
                boat = rentBoat(kStart);
            hero.setTravelMode(c.mode);
            setCell(0, kEast, c.terrain);
            CountedRef<StepTestObj> there;
            if (thing != kNothing)
                there = place<StepTestObj>(0, kEast, thing == kBlocking);

            hero.moveTo(kEast);
            const bool visited = thing != kNothing && c.mode != TravelMode::Fly;
            const bool steps = c.steps && !(visited && thing == kBlocking);
            EXPECT_EQ(there ? there->visits : 0, visited ? 1 : 0);
            EXPECT_EQ(hero.position(), steps ? kEast : kStart);
            EXPECT_EQ(hero.travelMode(), steps ? c.modeAfter : c.mode);
            if (boat) {
                EXPECT_EQ(boat->position(), steps && c.modeAfter == TravelMode::Water ? kEast : kStart);
            }
            EXPECT_EQ(m_watcher->stepsSeen, steps ? 1 : 0);
            EXPECT_EQ(hero.justMoved(), steps);
            // A step of four a day; one on foot onto marsh ends the day.
            const bool slow = steps && c.terrain == kMarsh && c.modeAfter == TravelMode::Land;
            EXPECT_EQ(hero.stepSlow(), slow);
            EXPECT_EQ(TimeSystem::instance().stepsToday(), steps && !slow ? 1 : 0);
            EXPECT_EQ(TimeSystem::instance().daysLeft(), kHeroTestDays - (slow ? 1 : 0));
        }
    }
}

TEST_F(MainHeroMove, FacingFollowsTheStepsAcrossAndTheCellsAroundAreExplored) {
    MainHero& hero = startHero();
    continent(0).grid()->hideAll();
    hero.moveTo({19, 21});
    EXPECT_TRUE(hero.isFacingLeft());
    hero.moveTo({19, 22});
    EXPECT_TRUE(hero.isFacingLeft());
    hero.moveTo({20, 22});
    EXPECT_FALSE(hero.isFacingLeft());
    const MapGrid& grid = *continent(0).grid();
    EXPECT_EQ(grid.cell({22, 24}) & kCellUnexplored, 0);
    EXPECT_EQ(grid.cell({17, 19}) & kCellUnexplored, 0);
    EXPECT_NE(grid.cell({23, 22}) & kCellUnexplored, 0);
    EXPECT_NE(grid.cell({20, 25}) & kCellUnexplored, 0);
}

TEST_F(MainHeroMove, WaitingOnTheOwnCellVisitsNothingAndKeepsTheFacing) {
    MainHero& hero = startHero();
    hero.moveTo({19, 20});
    ASSERT_TRUE(hero.isFacingLeft());
    CountedRef<StepTestObj> here = place<StepTestObj>(0, hero.position(), true);
    hero.moveTo(hero.position());
    EXPECT_EQ(here->visits, 0);
    EXPECT_TRUE(hero.isFacingLeft());
    EXPECT_EQ(hero.position(), (Point{19, 20}));
    EXPECT_EQ(m_watcher->stepsSeen, 2);
    EXPECT_EQ(TimeSystem::instance().stepsToday(), 2);
}

TEST_F(MainHeroMove, BoardingTheBoatIsNoStepAndTheBoatSailsAlong) {
    MainHero& hero = startHero();
    setCell(0, kEast, kWater);
    setCell(0, {22, 20}, kWater);
    CountedRef<MapObj> boat = rentBoat(kEast);
    hero.moveTo(kEast);
    EXPECT_EQ(hero.travelMode(), TravelMode::Water);
    EXPECT_EQ(hero.position(), kEast);
    EXPECT_EQ(m_watcher->stepsSeen, 0);
    EXPECT_EQ(TimeSystem::instance().stepsToday(), 0);
    hero.moveTo({22, 20});
    EXPECT_EQ(boat->position(), (Point{22, 20}));
    // Ashore the boat waits on the water; a step back onto it boards it again.
    hero.moveTo({23, 20});
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
    EXPECT_EQ(boat->position(), (Point{22, 20}));
    EXPECT_TRUE(hero.hasBoat());
    hero.moveTo({22, 20});
    EXPECT_EQ(hero.travelMode(), TravelMode::Water);
    EXPECT_EQ(TimeSystem::instance().stepsToday(), 2);
}

TEST_F(MainHeroMove, AVisitThatTakesTheObjectOffTheMapKeepsItAliveForTheStep) {
    // A treasure that vanishes when visited and lets the hero on.
    class Vanishing : public StepTestObj {
    public:
        bool visit() override {
            removeFromMap();
            return false;
        }
    };
    MainHero& hero = startHero();
    place<Vanishing>(0, kEast);
    hero.moveTo(kEast);
    EXPECT_EQ(hero.position(), kEast);
    EXPECT_EQ(continent(0).objectAt(kEast), nullptr);
}

TEST_F(MainHeroMove, FlyingNeedsAnArmyOfStrongFlyersAndLandingAFreeCell) {
    load("Army.Units.Leeches.SL = 3\n");
    MainHero& hero = startHero();
    struct Case {
        const char* army;
        bool canFly;
    };
    // The roster's Leeches fly with SL 4 (here lowered to 3 for one case); Peasants walk.
    const Case cases[] = {{"", true}, {"Peasants:3", false}, {"Leeches:2", false}};
    for (const Case& c : cases) {
        hero.army()->clear();
        hero.parseArmy(c.army);
        EXPECT_EQ(hero.canFly(), c.canFly) << c.army;
    }
    load();
    MainHero& again = startHero();
    again.army()->clear();
    again.parseArmy("Leeches:2");
    EXPECT_TRUE(again.canFly());
    again.fly();
    EXPECT_EQ(again.travelMode(), TravelMode::Fly);
    EXPECT_FALSE(again.canFly());
    // Over water, over marsh and beside a castle the hero stays in the air.
    setCell(0, kEast, kWater);
    again.moveTo(kEast);
    EXPECT_FALSE(again.canLand());
    again.land();
    EXPECT_EQ(again.travelMode(), TravelMode::Fly);
    setCell(0, {22, 20}, kMarsh);
    again.moveTo({22, 20});
    EXPECT_FALSE(again.canLand());
    place<StepTestObj>(0, {23, 20});
    again.moveTo({23, 20});
    EXPECT_FALSE(again.canLand());
    again.moveTo({24, 20});
    EXPECT_TRUE(again.canLand());
    again.land();
    EXPECT_EQ(again.travelMode(), TravelMode::Land);
}

TEST_F(MainHeroMove, TravelTakesTheBoatFromWhereItLiesToTheArrivalCell) {
    load({}, 3);
    MainHero& hero = startHero();
    CountedRef<MapObj> boat = rentBoat({30, 30});
    // The boat was left on continent 0; the hero is on continent 1 and travels to 2.
    hero.travelToContinent(1);
    // The journey takes the rest of the week: two days.
    EXPECT_EQ(TimeSystem::instance().daysLeft(), 100);
    EXPECT_EQ(TimeSystem::instance().week(), 1);
    EXPECT_EQ(boat->continent(), 1);
    EXPECT_EQ(continent(0).objectAt({30, 30}), nullptr);
    continent(1).removeObject(boat.get());
    continent(0).addObject(boat);
    boat->setPosition({30, 30});
    hero.travelToContinent(2);
    EXPECT_EQ(hero.continent(), 2);
    EXPECT_EQ(hero.position(), continent(2).arrival());
    EXPECT_EQ(boat->continent(), 2);
    EXPECT_EQ(boat->position(), continent(2).arrival());
    EXPECT_EQ(continent(2).objectAt(continent(2).arrival()), boat);
    EXPECT_EQ(continent(0).objectCount(), 1);
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
    EXPECT_EQ(TimeSystem::instance().daysLeft(), 95);
    // The same continent again: nothing, no time.
    hero.travelToContinent(2);
    EXPECT_EQ(hero.continent(), 2);
    EXPECT_EQ(TimeSystem::instance().daysLeft(), 95);
    hero.removeBoat();
    EXPECT_FALSE(hero.hasBoat());
    EXPECT_EQ(continent(2).objectAt(continent(2).arrival()), nullptr);
}

TEST_F(MainHeroMove, TheSceptreLiesOnAFreeWalkableCell) {
    load({}, 2, kWater);
    // No free walkable cell in the whole world: a grass cell under an object and marsh do not count.
    setCell(0, {3, 3}, kGrass);
    place<StepTestObj>(0, {3, 3});
    setCell(0, {4, 4}, kMarsh);
    srand(7);
    EXPECT_FATAL(newHero(), "Cant locate Sceptre position");
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; x += 2)
            setCell(1, {x, y}, kGrass);
    MainHero& hero = newHero();
    EXPECT_EQ(hero.sceptreContinent(), 1);
    EXPECT_TRUE(continent(1).isFreeWalkable(hero.sceptreCell()));
}

TEST_F(MainHeroMove, MoreContinentsThanASavedGameKeepsIsFatal) {
    load({}, 17);
    EXPECT_FATAL(newHero(), "Cant get value of <Index> in Location Land16");
    load({}, 16);
    EXPECT_NO_FATAL(newHero());
}

} // namespace
