// Wandering armies: the chase after the hero step by step, the encounter box and its battle, the
// joining band's offer, their records, and the "Armies" block.
#include "game/world/EnemyArmy.h"

#include <map>

#include "engine/core/MemoryStream.h"
#include "game/world/ArmyEncounterDialog.h"
#include "game/world/JoinOfferDialog.h"
#include "game/world/JoiningArmy.h"
#include "game/world/TimeSystem.h"
#include "game/world/WorldSeams.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"
#include "tests/world/WorldFixture.h"

namespace {

using State = EnemyArmy::ChaseState;

// Kind 4 marsh (walk, slow), 5 forest (no flags), beside the sites' water and grass.
const char* const kChaseTerrains = "Terrains { 4 { Walk = 1 Slow = 1 } 5 { } }\n";

// The battles the armies asked for.
std::vector<const Army*> s_battles;

// Takes the place of the battle through worldSeams().startCombat. The pointer is kept for identity
// alone and owns nothing; tests compare it with army->army().get() while that army is alive.
void recordBattle(BattleKind kind, const CountedRef<Army>& enemy) {
    EXPECT_EQ(kind, BattleKind::Regular);
    s_battles.push_back(enemy.get());
}

// Seeds far apart: the generator's first draws after small seeds are all small.
void seedDraws(int i) {
    // The product is taken in unsigned arithmetic, which wraps instead of overflowing: with 32
    // bits index 1 gives 2654435761 and index 2 gives 1013904226. The same index gives the same
    // seed on every run.
    crt::srand(unsigned(i) * 2654435761u);
}

class WanderingArmy : public SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        // Saved before a test replaces startCombat, since the seams outlive the test; TearDown
        // puts them back, so the next test starts without recordBattle.
        m_seams = worldSeams();
        s_battles.clear();
        loadSites(kChaseTerrains);
    }
    void TearDown() override {
        worldSeams() = m_seams;
        TimeSystem::instance() = TimeSystem();
        SiteTest::TearDown();
    }

    // Moves the hero without telling the armies: a test decides when a step counts by calling
    // onHeroMoved() or notifyHeroMoved() itself.
    MainHero& heroAt(Point cell) {
        MainHero& hero = MainHero::instance();
        hero.moveToContinent(0, cell);
        return hero;
    }
    // Kind lets the same helper place a JoiningArmy. An empty text gives an army without squads,
    // which is how the tests make a beaten one.
    template <typename Kind = EnemyArmy>
    CountedRef<Kind> armyAt(Point cell, const char* text = "Peasants:20") {
        CountedRef<Kind> army = put<Kind>(cell);
        army->army()->parse(text);
        return army;
    }
    // The army's state brought about by the steps that lead to it, the hero left at `hero`.
    void bringTo(EnemyArmy& army, State state, Point hero) {
        // A hero two cells away wakes the idle army without moving it. For Offered he then comes
        // beside it, and the second step opens the offer; that box is removed so that a test
        // counts just the boxes of its own step. A flying hero or a time stop would hold the army
        // back here.
        if (state != State::Idle) {
            heroAt({army.x() + 2, army.y()});
            army.onHeroMoved();
        }
        if (state == State::Offered) {
            heroAt({army.x() + 1, army.y()});
            army.onHeroMoved();
            for (const auto& box : boxes())
                form->removeChild(box.get());
        }
        ASSERT_EQ(army.chaseState(), state);
        heroAt(hero);
    }

    WorldSeams m_seams;
};

TEST_F(WanderingArmy, AStepOfTheChaseByDistanceStateAndFlight) {
    worldSeams().startCombat = recordBattle;
    const Point kArmy{20, 20};
    struct Case {
        const char* what;
        State before;
        int distance;
        bool flying;
        int timeStop;
        State after;
        // The army's distance to the hero after the step, and what opened.
        int distanceAfter;
        bool box;
        bool battle;
    };
    // An idle army wakes at two cells, but an awake one keeps chasing at three and gives up at
    // four, so three cells means something different by state. Waking uses up the step: even
    // beside the hero the army makes its offer one step later and fights one step after that. A
    // flying hero beside it gets neither offer nor battle.
    const Case cases[] = {
        {"idle at three: nothing", State::Idle, 3, false, 0, State::Idle, 3, false, false},
        {"idle at two: wakes, stays", State::Idle, 2, false, 0, State::Awake, 2, false, false},
        {"idle beside the hero: wakes, stays", State::Idle, 1, false, 0, State::Awake, 1, false, false},
        {"awake at three: a step nearer", State::Awake, 3, false, 0, State::Awake, 2, false, false},
        {"awake at four: idle again", State::Awake, 4, false, 0, State::Idle, 4, false, false},
        {"awake beside the hero: the offer", State::Awake, 1, false, 0, State::Offered, 1, true, false},
        {"offered beside the hero: the battle", State::Offered, 1, false, 0, State::Offered, 1, false, true},
        {"offered at three: a step nearer", State::Offered, 3, false, 0, State::Offered, 2, false, false},
        {"offered at four: idle again", State::Offered, 4, false, 0, State::Idle, 4, false, false},
        {"awake beside a flyer: stays", State::Awake, 1, true, 0, State::Awake, 1, false, false},
        {"offered beside a flyer: no battle", State::Offered, 1, true, 0, State::Offered, 1, false, false},
        {"awake at three in a time stop: stands", State::Awake, 3, false, 2, State::Awake, 3, false, false},
        {"idle at two in a time stop: sleeps on", State::Idle, 2, false, 1, State::Idle, 2, false, false},
        {"offered beside the hero in a time stop: no battle", State::Offered, 1, false, 1, State::Offered, 1,
         false, false},
        {"awake at two: a step nearer", State::Awake, 2, false, 0, State::Awake, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSites(kChaseTerrains);
        s_battles.clear();
        TimeSystem::instance() = TimeSystem();
        CountedRef<EnemyArmy> army = armyAt(kArmy);
        const Point hero{kArmy.x + c.distance, kArmy.y};
        bringTo(*army, c.before, hero);
        // Set after bringTo(), because a flyer or a time stop would keep the army from reaching
        // its starting state.
        MainHero::instance().setTravelMode(c.flying ? TravelMode::Fly : TravelMode::Land);
        TimeSystem::instance().addTimeStop(c.timeStop);
        army->onHeroMoved();
        EXPECT_EQ(army->chaseState(), c.after);
        EXPECT_EQ(chebyshevDistance(army->position(), hero), c.distanceAfter);
        EXPECT_EQ(boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_NE(dynamic_cast<ArmyEncounterDialog*>(frontBox().get()), nullptr);
        }
        EXPECT_EQ(s_battles,
                  c.battle ? std::vector<const Army*>{army->army().get()} : std::vector<const Army*>{});
        for (const auto& box : boxes())
            form->removeChild(box.get());
    }
}

TEST_F(WanderingArmy, TheChaseKeepsOffSlowGroundObjectsAndStopPoints) {
    // Hero at (23, 20), army awake at (20, 20): the nearest neighbours are (21, 19..21).
    struct Case {
        const char* what;
        std::vector<Point> marsh, forest, objects;
        // The cells the army may end on.
        std::vector<Point> reachable;
    };
    // From the hero at (23, 20) column 21 is two cells away, (20, 19) and (20, 21) are three, as
    // far as the army already is, and column 19 is four. With column 21 shut the army still moves
    // sideways to a cell at distance three. The last case closes all eight neighbours: six marsh,
    // one forest, one object.
    const Case cases[] = {
        {"two nearest cells slow", {{21, 19}, {21, 20}}, {}, {}, {{21, 21}}},
        {"two nearest cells taken", {}, {}, {{21, 19}, {21, 21}}, {{21, 20}}},
        {"no way nearer: the next best", {{21, 19}, {21, 20}}, {{21, 21}}, {}, {{20, 19}, {20, 21}}},
        {"walled in: stays",
         {{21, 19}, {21, 20}, {21, 21}, {19, 19}, {19, 20}, {19, 21}},
         {{20, 19}},
         {{20, 21}},
         {{20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Equally near cells are chosen by a random draw, so a single run could miss a forbidden
        // choice; each seed must end on an allowed cell.
        for (int seed = 1; seed <= 20; ++seed) {
            loadSites(kChaseTerrains);
            seedDraws(seed);
            for (Point cell : c.marsh)
                continent(0).grid()->setTerrain(cell, 4);
            for (Point cell : c.forest)
                continent(0).grid()->setTerrain(cell, 5);
            for (Point cell : c.objects)
                armyAt(cell);
            CountedRef<EnemyArmy> army = armyAt({20, 20});
            bringTo(*army, State::Awake, {23, 20});
            army->onHeroMoved();
            EXPECT_NE(std::find(c.reachable.begin(), c.reachable.end(), army->position()), c.reachable.end())
                << "seed " << seed << " at " << army->x() << "," << army->y();
        }
    }
}

TEST_F(WanderingArmy, EquallyNearCellsAreTakenAboutEvenly) {
    // Hero at (22, 20), the army at (20, 20) with (21, 20) taken: (21, 19) and (21, 21) are both one
    // cell from the hero.
    constexpr int kSteps = 4000;
    std::map<int, int> taken;
    for (int seed = 1; seed <= kSteps; ++seed) {
        loadSites(kChaseTerrains);
        seedDraws(seed);
        armyAt({21, 20});
        CountedRef<EnemyArmy> army = armyAt({20, 20});
        bringTo(*army, State::Awake, {22, 20});
        army->onHeroMoved();
        ASSERT_EQ(army->x(), 21);
        ++taken[army->y()];
    }
    // Checked before the lines below, since operator[] would add a missing row and hide it.
    EXPECT_EQ(taken.size(), 2u);
    // Half of 4000 is 2000, and 200 either way is allowed. For a fair choice the standard
    // deviation is about 32 (the root of 4000 / 4), so the margin is over six of them. The seeds
    // are fixed, so the result does not vary from run to run.
    EXPECT_NEAR(taken[19], kSteps / 2, kSteps / 20);
    EXPECT_NEAR(taken[21], kSteps / 2, kSteps / 20);
}

TEST_F(WanderingArmy, TheEncounterShowsTheScoutsAndAttackAsksForTheBattle) {
    CountedRef<EnemyArmy> army = armyAt({5, 5}, "Peasants:3,Archers:40");
    heroAt({4, 5});
    EXPECT_TRUE(army->visit());
    ASSERT_EQ(boxes().size(), 1u);
    CountedRef<MessageBoxForm> box = frontBox();
    // The box gives counts as words: 3 Peasants are "A few" and 40 Archers are "Many".
    EXPECT_EQ(textOf(*box), u"Your scouts have sighted:\n - A few Peasants\n - Many Archers\n");
    ASSERT_TRUE(box->findChild("Attack"));
    ASSERT_TRUE(box->findChild("Cancel"));
    EXPECT_EQ(box->cancelButton(), "Cancel");

    // Until the battle can start, "Attack" only closes the box.
    press(*box, "Attack");
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(s_battles.empty());

    worldSeams().startCombat = recordBattle;
    army->visit();
    press(*frontBox(), "Cancel");
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(s_battles.empty());
    army->visit();
    press(*frontBox(), "Attack");
    EXPECT_EQ(s_battles, std::vector<const Army*>{army->army().get()});
    // The box stays with its form, which the battle screen's change lets go.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(WanderingArmy, ABeatenArmyLeavesTheMapWhenTheMapIsShownAgain) {
    CountedRef<EnemyArmy> beaten = armyAt({5, 5}, "");
    CountedRef<EnemyArmy> standing = armyAt({7, 7});
    CountedRef<JoiningArmy> band = armyAt<JoiningArmy>({9, 9}, "");
    // The first and the last of the three objects leave in this one call while the one between
    // stays, so a removal must not make the continent miss an object. The test's own references
    // keep the removed armies alive for onMap().
    continent(0).activateObjects();
    EXPECT_FALSE(onMap(*beaten));
    EXPECT_FALSE(onMap(*band));
    EXPECT_TRUE(onMap(*standing));
}

TEST_F(WanderingArmy, ABandOffersToJoinOrFleesAndLeavesTheMapEitherWay) {
    struct Case {
        const char* what;
        const char* heroArmy;
        const char* answer;
        // The hero's army afterwards, or the flight.
        const char* armyAfter;
        bool flees;
    };
    // The hero's army is full with five squads. Seven Wights take a free slot, or join a squad of
    // Wights (3 + 7 = 10) when there is none; otherwise the band flees. The full army of the last
    // case has two squads of Peasants, which stay separate.
    const Case cases[] = {
        {"accepted into a free slot", "Archers:2", "Accept", "Archers:2,Wights:7", false},
        {"refused", "Archers:2", "Cancel", "Archers:2", false},
        {"five squads, one of its unit: joins that squad", "Archers:1,Peasants:1,Leeches:1,Demons:1,Wights:3",
         "Accept", "Archers:1,Peasants:1,Leeches:1,Demons:1,Wights:10", false},
        {"five squads of other units: flees", "Archers:1,Peasants:1,Leeches:1,Demons:1,Peasants:2", "OK",
         "Archers:1,Peasants:1,Leeches:1,Demons:1,Peasants:2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSites(kChaseTerrains);
        MainHero& hero = heroAt({4, 5});
        hero.army()->clear();
        hero.army()->parse(c.heroArmy);
        CountedRef<JoiningArmy> band = armyAt<JoiningArmy>({5, 5}, "Wights:7");
        EXPECT_FALSE(band->visit());
        // The band is off the map before the question is answered, so the box cannot look there
        // for the squad that "Accept" has to add.
        EXPECT_FALSE(onMap(*band));
        ASSERT_EQ(boxes().size(), 1u);
        CountedRef<MessageBoxForm> box = frontBox();
        EXPECT_EQ(textOf(*box), c.flees ? u"A few Wights flee in terror at sight your vast army."
                                        : u"A few Wights wish to join you.");
        EXPECT_EQ(dynamic_cast<JoinOfferDialog*>(box.get()) != nullptr, !c.flees);
        press(*box, c.answer);
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(hero.army()->toText(), c.armyAfter);
    }
}

TEST_F(WanderingArmy, ABandThatCatchesTheHeroMakesItsOfferFromTheStepHooks) {
    MainHero& hero = heroAt({10, 10});
    hero.army()->parse("Archers:2");
    CountedRef<JoiningArmy> band = armyAt<JoiningArmy>({13, 10}, "Peasants:7");
    const JoiningArmy* seen = band.get();
    band.reset();
    // Only the continent holds the band: it offers and leaves the map during the walk.
    for (int x : {11, 12}) {
        // The band stands at x = 13. With the hero at 11 it is two cells away and wakes; at 12 it
        // is beside him and makes its offer. The continent must therefore cope with an object
        // leaving its list in the middle of the call.
        hero.setPosition({x, 10});
        continent(0).notifyHeroMoved();
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(continent(0).objectCount(), 0);
    press(*frontBox(), "Accept");
    EXPECT_EQ(hero.army()->toText(), "Archers:2,Peasants:7");
    (void)seen;
}

TEST_F(WanderingArmy, TheRecordKeepsTheArmyTextAndNotTheChase) {
    // The second text holds two squads of Archers, which must come back separate and in order; the
    // last is an army without squads.
    for (const char* text : {"Peasants:20", "Archers:3,Peasants:1,Archers:4", ""}) {
        SCOPED_TRACE(text);
        for (const MapObjFactory* kind : {&findMapObjFactory("Enemy"), &findMapObjFactory("Join")}) {
            CountedRef<MapObj> object = kind->create();
            auto* army = static_cast<EnemyArmy*>(object.get());
            army->army()->parse(text);
            army->setPosition({3, 4});
            continent(0).addObject(object);
            // Two cells from the hero the army wakes, and it is saved in that state, so reading
            // back Idle shows that the chase was left out of the record.
            heroAt({5, 4});
            army->onHeroMoved();
            ASSERT_EQ(army->chaseState(), State::Awake);
            CountedRef<MemoryStream> stream = makeRef<MemoryStream>();
            object->save(*stream);
            stream->seek(0);
            CountedRef<MapObj> read = readMapObj(*stream, continent(0));
            EXPECT_EQ(&read->factory(), kind);
            auto* readArmy = static_cast<EnemyArmy*>(read.get());
            EXPECT_EQ(readArmy->army()->toText(), text);
            EXPECT_EQ(readArmy->position(), (Point{3, 4}));
            EXPECT_EQ(readArmy->chaseState(), State::Idle);
            // Reading must stop exactly at the end of the record, or whatever followed it in a
            // save would be read from the wrong place.
            EXPECT_EQ(stream->tell(), stream->size());
        }
    }
}

class ArmiesBlock : public WorldTest {
protected:
    void TearDown() override {
        MainHero::instance() = MainHero();
        WorldTest::TearDown();
    }
};

TEST_F(ArmiesBlock, EachChildIsAnArmyOfItsDefOrTheContinentsStdDef) {
    putTerrain("A.ovmap", gridFile(3));
    loadWorld(continentText("A", 0,
                            "Enemies { StdDef = \"0\" CastleDef = \"1\" Legends {\n"
                            "  0 { Weight = 1 Peasants { Count = 5 } }\n"
                            "  1 { Weight = 1 Archers { Count = 2 } } } }\n"
                            "Armies {\n 001 { X = 4 Y = 5 Def = \"1\" }\n 000 { X = 6 Y = 7 }\n"
                            " 002 { X = 8 Y = 9 Def = 3 }\n}"));
    Location& a = *World::instance().location(0);
    ASSERT_EQ(a.objectCount(), 3);
    // Objects follow the children's names, 000, 001, 002, and not their order in the text. Child
    // 000 has no Def and takes StdDef "0", five Peasants; 001 names "1", two Archers; 002 has an
    // unquoted 3, for which no legend exists, and ends with StdDef too.
    const char* expected[][2] = {{"Peasants:5", "6,7"}, {"Archers:2", "4,5"}, {"Peasants:5", "8,9"}};
    for (int i = 0; i < 3; ++i) {
        auto* army = dynamic_cast<EnemyArmy*>(a.object(i).get());
        ASSERT_NE(army, nullptr);
        EXPECT_EQ(&army->factory(), &findMapObjFactory("Enemy"));
        EXPECT_EQ(army->army()->toText(), expected[i][0]);
        EXPECT_EQ(std::to_string(army->x()) + "," + std::to_string(army->y()), expected[i][1]);
        EXPECT_EQ(army->id(), "");
    }
}

TEST_F(ArmiesBlock, AnArmyWithoutItsCellIsRefused) {
    putTerrain("A.ovmap", gridFile(3));
    EXPECT_FATAL(loadWorld(continentText("A", 0, "Armies { 000 { X = 4 } }")),
                 "Not found ID <Y> in Location A");
}

// For a hero at (23, 20) the nearest neighbours of the army are (21, 19), (21, 20) and (21, 21).
// Stops take the first two, so every seed must lead to the third.
TEST_F(ArmiesBlock, AnArmyNeverStepsOntoAStopPoint) {
    putTerrain("A.ovmap", gridFile(3));
    loadWorld(continentText("A", 0,
                            "Enemies { StdDef = \"0\" CastleDef = \"0\" Legends {\n"
                            "  0 { Weight = 1 Peasants { Count = 5 } } } }\n"
                            "Armies {\n 000 { X = 20 Y = 20 }\n}\n"
                            "Stops {\n 0 { X = 21 Y = 19 }\n 1 { X = 21 Y = 20 }\n}"));
    for (int seed = 1; seed <= 20; ++seed) {
        seedDraws(seed);
        CountedRef<MapObj> army = World::instance().location(0)->object(0);
        // One army serves all the rounds, so its cell is put back here, and the far hero below
        // clears the awake state left by the round before.
        army->setPosition({20, 20});
        MainHero& hero = MainHero::instance();
        // Far away the army goes idle; two cells away it wakes.
        hero.moveToContinent(0, {40, 40});
        army->onHeroMoved();
        hero.setPosition({22, 20});
        army->onHeroMoved();
        hero.setPosition({23, 20});
        army->onHeroMoved();
        EXPECT_EQ(army->position(), (Point{21, 21})) << "seed " << seed;
    }
}

} // namespace
