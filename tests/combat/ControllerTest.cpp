// The computer sides, one decision at a time: whom an archer shoots, whom a squad strikes, where a
// flyer goes, when a squad skips or passes, and the hero's squads out of control.
#include <gtest/gtest.h>

#include <set>

#include "tests/combat/BattleTestSupport.h"

namespace {

using combat_test::BattleTest;
using combat_test::testLeadership;

// Told apart by their traces: a shot and a blow both leave a StrikeEffect on the target's cell,
// but only a shot uses up one of shotsLeft; a skip leaves no effect, only a status line and parked
// moves.
enum class Expect { Shot, Blow, Skip };

// The i-th cell places the i-th squad of its army text, so a list may not hold more cells than the
// army has squads.
struct ControllerCase {
    const char* name;
    const char* heroArmy;
    const char* enemyArmy;
    std::vector<Point> heroCells;
    std::vector<Point> enemyCells;
    std::vector<Point> obstacles;
    // 1000 keeps the hero's squads in hand; 100 is too little for 200 Spearmen, which makes the
    // first squad a rogue.
    std::int64_t leadership;
    // The squad that decides: the enemy's first, or (rogue) the hero's first, out of control.
    bool rogue;
    Expect expect;
    // Left empty and not read when a Skip is expected.
    Point struck; // the cell of the squad shot or struck
};

// clang-format off
const ControllerCase kCases[] = {
    {"an archer shoots the weakest shooter, not the weaker squad closer by",
     "Spearmen:1,Sparkmages:10,Bowmen:10", "Bowmen:5", {{4, 0}, {0, 4}, {0, 2}}, {{5, 2}}, {},
     1000, false, Expect::Shot, {0, 2}},
    {"magic shots pass over what Unspell guards",
     "Wardens:1,Spearmen:10", "Sparkmages:5", {{0, 0}, {0, 4}}, {{5, 2}}, {},
     1000, false, Expect::Shot, {0, 4}},
    {"an archer beside a squad strikes it",
     "Spearmen:1,Bowmen:10", "Bowmen:5", {{4, 2}, {0, 2}}, {{5, 2}}, {},
     1000, false, Expect::Blow, {4, 2}},
    {"of two neighbours the one of the smaller count x Hit",
     "Spearmen:10,Bowmen:5", "Wardens:5", {{2, 2}, {4, 2}}, {{3, 2}}, {},
     1000, false, Expect::Blow, {4, 2}},
    {"equal totals: the first found from direction 7 down",
     "Spearmen:10,Wardens:3", "Wardens:5", {{2, 1}, {4, 3}}, {{3, 2}}, {},
     1000, false, Expect::Blow, {4, 3}},
    {"equal totals, the units the other way round",
     "Spearmen:10,Wardens:3", "Wardens:5", {{4, 3}, {2, 1}}, {{3, 2}}, {},
     1000, false, Expect::Blow, {4, 3}},
    {"walled in by obstacles and squads",
     "Spearmen:10", "Wardens:5,Spearmen:3", {{0, 0}}, {{5, 0}, {5, 1}}, {{4, 0}, {4, 1}},
     1000, false, Expect::Skip, {}},
    {"out of control beside a comrade",
     "Spearmen:200,Bowmen:5", "Wardens:5", {{2, 2}, {2, 3}}, {{5, 0}}, {},
     100, true, Expect::Blow, {2, 3}},
    {"out of control, equal totals: the comrade found first",
     "Spearmen:200,Bowmen:6", "Spearmen:10", {{2, 2}, {2, 3}}, {{3, 1}}, {},
     100, true, Expect::Blow, {2, 3}},
};
// clang-format on

class ControllerTest : public BattleTest {
protected:
    // The battle of a case, the deciding squad current, no obstacles but the case's.
    void arrange(const ControllerCase& c) {
        testLeadership() = c.leadership;
        startBattle(c.heroArmy, c.enemyArmy);
        // Obstacles the battle starts with would change neighbours and paths, so the grid is
        // emptied before the case sets its own.
        form().grid().fill(0);
        for (size_t i = 0; i < c.heroCells.size(); ++i)
            place(hero(int(i)), c.heroCells[i]);
        for (size_t i = 0; i < c.enemyCells.size(); ++i)
            place(enemy(int(i)), c.enemyCells[i]);
        for (Point obstacle : c.obstacles)
            form().grid().set(obstacle, 1);
        // A rogue acts in the hero's own turn, which is already running after the start; only an
        // enemy actor needs the turn handed over.
        if (!c.rogue)
            form().startEnemyTurn();
    }
    CombatController& controllerOf(const ControllerCase& c) {
        return c.rogue ? form().rogueController() : form().enemyController();
    }
    // Drives the controller directly instead of through ticks; a decision falls on every sixth
    // call, so callers pass 5 to stay just short of it and 6 to get one.
    void calls(CombatController& controller, int n) {
        for (int i = 0; i < n; ++i)
            controller.takeTurn();
    }
    const StrikeEffect* strike() const { return topEffect<StrikeEffect>(); }
};

// The blow cases turn on count x Hit: 10 Spearmen are 10 x 3 = 30 and 5 Bowmen 5 x 5 = 25, so the
// Bowmen are struck. 3 Wardens are also 30, and then the scan from direction 7 down decides: from
// {3, 2}, direction 7 is {4, 3} and is met before {2, 1}, which is direction 0.
TEST_F(ControllerTest, OneDecisionOnTheSixthCall) {
    for (const ControllerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        arrange(c);
        // Taken before the calls, because a spent turn can make another squad the current one
        // while the checks below still concern this one.
        CountedRef<Squad> actor = form().currentSquad();
        ASSERT_TRUE(actor);
        // Guards the table itself: a leadership that does not fit the rogue flag would test the
        // wrong controller.
        ASSERT_EQ(form().isRogue(actor.get()), c.rogue);
        WideString before = status();
        int shots = def(actor).shotsLeft;
        CombatController& controller = controllerOf(c);
        calls(controller, 5);
        EXPECT_EQ(status(), before) << "five calls wait";
        EXPECT_EQ(strike(), nullptr);
        calls(controller, 1);
        switch (c.expect) {
        case Expect::Shot:
        case Expect::Blow:
            ASSERT_NE(strike(), nullptr);
            // The effect covers exactly the target's cell, so its bounds show who was chosen
            // without relying on damage figures.
            EXPECT_EQ(strike()->bounds(), form().cellRect(c.struck));
            // An archer that strikes a neighbour keeps all its shots.
            EXPECT_EQ(def(actor).shotsLeft, c.expect == Expect::Shot ? shots - 1 : shots);
            EXPECT_EQ(def(actor).movesLeft, 0);
            break;
        case Expect::Skip:
            EXPECT_EQ(strike(), nullptr);
            EXPECT_EQ(status(), u"Skip " + actor->name());
            // The squad has not moved, so its full allowance is parked.
            EXPECT_EQ(def(actor).parkedMoves, actor->unit().mv);
            break;
        }
        EXPECT_EQ(form().delay(), kActionDelay);
        battleSession() = BattleSession();
        switchScreen(&map);
    }
}

// A flight and its strike are two decisions: the first lands and remembers the target, the second
// strikes it and forgets it.
TEST_F(ControllerTest, AFlyerFliesBesideTheFirstReachableSquadThenStrikesIt) {
    startBattle("Spearmen:5,Bowmen:5", "Hawkriders:5");
    // The spearmen in the corner have no free cell beside them.
    form().grid().set({1, 0}, 1);
    // With {1, 0} blocked and the bowmen on {0, 1}, this closes the last neighbour of the corner
    // {0, 0}.
    form().grid().set({1, 1}, 2);
    form().startEnemyTurn();
    CombatController& controller = form().enemyController();
    calls(controller, 6);
    Point landed = def(enemy(0)).cell;
    // The bowmen on {0, 1} have just these two free neighbours, and a random draw picks between
    // them.
    EXPECT_TRUE(landed == (Point{0, 2}) || landed == (Point{1, 2})) << landed.x << "," << landed.y;
    EXPECT_TRUE(def(enemy(0)).flown);
    EXPECT_EQ(controller.rememberedTarget().get(), hero(1).get());
    EXPECT_EQ(strike(), nullptr);
    EXPECT_EQ(form().currentSquad().get(), enemy(0).get()) << "the flight spent no moves";
    calls(controller, 6);
    ASSERT_NE(strike(), nullptr);
    EXPECT_EQ(strike()->bounds(), form().cellRect({0, 1}));
    EXPECT_FALSE(controller.rememberedTarget());
}

// The target on {2, 2} has eight neighbours inside the field and one is blocked, so the 39 seeded
// flights must between them land on all 7 others.
TEST_F(ControllerTest, FlightsLandOnEveryFreeCellBesideTheTarget) {
    std::set<std::pair<int, int>> landings;
    for (unsigned seed = 1; seed < 40; ++seed) {
        // Seeding before each battle makes every landing repeatable.
        crt::srand(seed);
        startBattle("Spearmen:5", "Hawkriders:5");
        place(hero(0), {2, 2});
        form().grid().fill(0);
        form().grid().set({1, 1}, 1);
        form().startEnemyTurn();
        calls(form().enemyController(), 6);
        Point landed = def(enemy(0)).cell;
        // The larger of the two offsets is 1 exactly for the eight neighbouring cells.
        EXPECT_EQ(std::max(std::abs(landed.x - 2), std::abs(landed.y - 2)), 1);
        EXPECT_NE(landed, (Point{1, 1}));
        landings.insert({landed.x, landed.y});
        battleSession() = BattleSession();
        switchScreen(&map);
    }
    EXPECT_EQ(landings.size(), 7u);
}

// The corner squad has only three neighbours, and all are blocked, so there is nowhere to land and
// no target to remember.
TEST_F(ControllerTest, AFlyerWithoutACandidateCellSkips) {
    startBattle("Spearmen:5", "Hawkriders:5");
    for (Point p : {Point{1, 0}, Point{1, 1}, Point{0, 1}})
        form().grid().set(p, 1);
    form().startEnemyTurn();
    calls(form().enemyController(), 6);
    EXPECT_EQ(status(), u"Skip Hawkriders");
    EXPECT_FALSE(form().enemyController().rememberedTarget());
}

// A squad the player flew and that then went out of control has no target to strike after its
// flight: it takes the walking turn.
TEST_F(ControllerTest, AFlownRogueWithoutATargetWalks) {
    // Enough for the player to command the flight; the drop to 10 comes only afterwards and turns
    // the flown squad into a rogue.
    testLeadership() = 1000;
    startBattle("Hawkriders:20,Bowmen:5", "Wardens:5");
    tapCell({4, 0});
    ASSERT_TRUE(def(hero(0)).flown);
    testLeadership() = 10;
    ASSERT_TRUE(form().isBusy());
    // The player's flight left this controller no remembered target, so it looks for neighbours as
    // a walker does and finds the Wardens on {5, 0} beside {4, 0}.
    calls(form().rogueController(), 6);
    ASSERT_NE(strike(), nullptr);
    EXPECT_EQ(strike()->bounds(), form().cellRect({5, 0}));
}

TEST_F(ControllerTest, AFrozenSquadLosesItsDecision) {
    startBattle("Spearmen:5", "Wardens:5");
    // Beside the spearmen on {0, 0} there is a blow to strike, so its absence below is due to the
    // freeze.
    place(enemy(0), {1, 0});
    form().startEnemyTurn();
    def(enemy(0)).frozen = true;
    calls(form().enemyController(), 6);
    EXPECT_EQ(status(), u"Wardens are frozen");
    EXPECT_EQ(def(enemy(0)).movesLeft, 0);
    EXPECT_EQ(strike(), nullptr);
    EXPECT_EQ(form().delay(), kActionDelay);
}

TEST_F(ControllerTest, AWalkerStepsOnAShortestPathAroundObstacles) {
    startBattle("Spearmen:5", "Wardens:5");
    place(hero(0), {0, 2});
    // A wall in column 4 but for its bottom cell.
    for (int row = 0; row < 4; ++row)
        form().grid().set({4, row}, 1);
    form().startEnemyTurn();
    calls(form().enemyController(), 6);
    // {4, 0} and {4, 1} are walled, so {5, 1} is the only way out of the corner and the random
    // choice among equal paths cannot alter the result.
    EXPECT_EQ(def(enemy(0)).cell, (Point{5, 1})) << "down toward the gap";
    EXPECT_FALSE(form().enemySideToMove()) << "its only move ended the enemy's turn";
}

TEST_F(ControllerTest, TheWeakestComesFirstAndEqualsKeepTheirOrder) {
    startBattle("Spearmen:5", "Wardens:5");
    std::vector<CountedRef<Squad>> squads;
    for (const char* text : {"Spearmen:10", "Wardens:3", "Bowmen:5", "Spearmen:1", "Bowmen:6"}) {
        CountedRef<Army> army = makeRef<Army>();
        army->parse(text);
        squads.push_back(army->squad(0));
    }
    // Sorts a copy, so that squads keeps the original order to build the expected list from.
    std::vector<CountedRef<Squad>> ordered = squads;
    orderWeakestFirst(ordered);
    // Totals 30, 30, 25, 3, 30.
    std::vector<Squad*> expected = {squads[3].get(), squads[2].get(), squads[0].get(), squads[1].get(),
                                    squads[4].get()};
    // Compares the squads themselves, since equal totals could hide a swap.
    std::vector<Squad*> got;
    for (const CountedRef<Squad>& s : ordered)
        got.push_back(s.get());
    EXPECT_EQ(got, expected);
}

// The hero's side under the enemy's rules, handed to a controller from the one place that names a
// side: it goes for the enemy and strikes the enemy beside it.
TEST_F(ControllerTest, TheHerosSideUnderTheSameRules) {
    startBattle("Spearmen:10,Bowmen:5", "Wardens:5,Spearmen:4");
    place(enemy(1), {1, 0});
    // The side given here is the one to be attacked, not the one that acts.
    CountedRef<CombatController> heroSide =
        makeRef<CombatController>(form(), ControlledSide{kEnemySide, kEnemySideMask, false});
    heroSide->collectTargets();
    ASSERT_EQ(heroSide->targets().size(), 2u);
    // The Wardens, 5 x 10 = 50, stay ahead of the Spearmen, 4 x 3 = 12: this list is not sorted
    // weakest first.
    EXPECT_EQ(heroSide->targets()[0].get(), enemy(0).get());
    // No enemy turn was started, so the hero's first squad on {0, 0} is the one that decides.
    calls(*heroSide, 6);
    ASSERT_NE(strike(), nullptr);
    EXPECT_EQ(strike()->bounds(), form().cellRect({1, 0}));
}

} // namespace
