// Battles as the player meets them on the headless device: the field's layout, taps and their
// cursors, skipping, ending the turn, flying, choosing squads by key, deserters, defeat and victory.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/ResourceRegistry.h"
#include "engine/gui/TextView.h"
#include "game/combat/VictoryBox.h"
#include "tests/combat/BattleTestSupport.h"

namespace {

using combat_test::BattleTest;
using combat_test::openings;
using combat_test::testLeadership;

// Writes the grid as text, top row first and one digit per column, so a layout can be compared
// with literals. A tile id above 9 would no longer give a digit.
std::vector<std::string> rowsOf(const TacticsGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < TacticsGrid::kRows; ++row) {
        std::string text;
        for (int column = 0; column < TacticsGrid::kColumns; ++column)
            text += char('0' + grid.at({column, row}));
        rows.push_back(text);
    }
    return rows;
}

TEST_F(BattleTest, RegularLayoutsKeepTheSidesOpenAndJoined) {
    std::set<int> tiles;
    int withObstacles = 0;
    for (unsigned i = 0; i < 1000; ++i) {
        // The seeds are fixed multiples, so each run checks the same thousand layouts, and a
        // failure names the seed that repeats it.
        unsigned seed = i * 104729u;
        crt::srand(seed);
        CountedRef<BattleForm> layout = makeRef<BattleForm>();
        // The form stands alone, with no armies and no screen: placeObstacles needs just the
        // random sequence, which must be seeded before it.
        layout->placeObstacles();
        const TacticsGrid& grid = layout->grid();
        int obstacles = 0;
        for (int row = 0; row < TacticsGrid::kRows; ++row) {
            // Columns 0 and 5 are where the two armies line up, so an obstacle there could share a
            // cell with a squad.
            EXPECT_EQ(grid.at({0, row}), 0) << seed;
            EXPECT_EQ(grid.at({5, row}), 0) << seed;
            for (int column = 1; column < 5; ++column)
                if (int id = grid.at({column, row})) {
                    tiles.insert(id);
                    ++obstacles;
                }
        }
        withObstacles += obstacles > 0;
        // The path search gets a grid of its own that knows free or occupied, not tile ids. Its
        // literal 6 by 5 has to follow kColumns and kRows if the field changes size.
        PathGrid ground(6, 5);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 6; ++column)
                ground.set({column, row}, grid.at({column, row}) != 0);
        EXPECT_TRUE(findPath(ground, {0, 0}, {4, 4})) << seed;
    }
    // The set gathers ids over all seeds, so this fails both when a foreign tile appears and when
    // one of the two is never drawn.
    EXPECT_EQ(tiles, (std::set<int>{1, 2}));
    // With one count in ten being 0, about 900 of the 1000 layouts should have obstacles; 800
    // leaves room for chance without accepting a generator that mostly draws nothing.
    EXPECT_GT(withObstacles, 800) << "a count of 0 comes one time in ten";
}

// The draws of a layout: the count, then column, row and tile of each obstacle, again until the
// sides are joined (the second seed's first two layouts were not).
TEST_F(BattleTest, ASeedGivesItsLayout) {
    struct Case {
        unsigned seed;
        std::vector<std::string> rows;
    };
    // Row 1 of seed 1365, "021000", reads as tile 2 in column 1 and tile 1 in column 2. These rows
    // pin the order of the draws: one extra or missing call to the generator shifts what follows
    // it.
    const Case cases[] = {
        {99999, {"000220", "002020", "002020", "001200", "000000"}},
        {1365, {"000010", "021000", "000000", "000000", "000000"}},
        {1, {"000000", "000000", "000000", "000000", "000000"}},
    };
    for (const Case& c : cases) {
        // Seeding inside the loop keeps each case independent of how many numbers the one before
        // it used up.
        crt::srand(c.seed);
        CountedRef<BattleForm> layout = makeRef<BattleForm>();
        layout->placeObstacles();
        EXPECT_EQ(rowsOf(layout->grid()), c.rows) << c.seed;
    }
}

TEST_F(BattleTest, SeedOneOpensOnAnEmptyFieldWithTheSidesInTheirColumns) {
    startBattle("Spearmen:10,Bowmen:5,Wardens:2", "Shades:4,Reapers:1");
    // The fixture's SetUp seeds with 1, which gives this bare layout. Other tests here place
    // squads and walk on fixed cells, so they depend on it too.
    EXPECT_EQ(rowsOf(form().grid()), std::vector<std::string>(5, "000000"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(def(hero(i)).cell, (Point{0, i}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(def(enemy(i)).cell, (Point{5, i}));
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
    EXPECT_EQ(status(), u"Spearmen, MV: 2");
    EXPECT_EQ(def(hero(0)).sprite->drawMode(), kDrawNormal);
    // The mirrored mode is the one SetUp chose with setMirrorDrawMode; the hero's squads keep the
    // normal one.
    EXPECT_EQ(def(enemy(0)).sprite->drawMode(), kDrawMirrorRows) << "the enemy faces the hero";
    EXPECT_EQ(def(hero(1)).shotsLeft, 4);
    EXPECT_FALSE(form().isBusy());
}

// What a press shows on the pressed cell; lifting the pen elsewhere does nothing.
TEST_F(BattleTest, ThePressedCellShowsWhatATapWouldDo) {
    // The fixture's usual leadership of 1000000 keeps big squads obedient. At 100 the 200 spearmen
    // are out of control, while the hawkriders and bowmen still obey.
    testLeadership() = 100;
    startBattle("Hawkriders:5,Bowmen:5,Spearmen:200,Wardens:5", "Spearmen:5,Wardens:5");
    place(hero(0), {2, 2});
    place(hero(1), {0, 4});
    place(hero(2), {1, 2}); // out of control: a target, not a squad to choose
    place(hero(3), {3, 3});
    def(hero(3)).movesLeft = 0;
    place(enemy(0), {3, 2});
    // The obstacle goes in by hand after the battle has started, because the layout has been drawn
    // by then.
    form().grid().set({2, 1}, 1);
    struct Row {
        Point cell;
        int mode;
        const char* image;
    };
    // Step arrows are named after keypad digits as seen from the hawkriders at {2, 2}: {1, 2} is
    // to the left, so 4, and {3, 1} is up and right, so 9. The empty {5, 4} is too far to step to
    // and offers a flight; {5, 1} holds the enemy wardens, so it offers nothing.
    const Row hawkRows[] = {
        {{2, 2}, kCursorSkip, "Img\\Arrows\\stop"},        {{0, 4}, kCursorSelect, "Img\\Arrows\\selOk"},
        {{3, 3}, kCursorSelectBad, "Img\\Arrows\\selBad"}, {{2, 1}, kCursorNone, ""},
        {{3, 2}, kCursorStrike, "Img\\Arrows\\strike"},    {{1, 2}, kCursorStep, "Img\\Arrows\\4"},
        {{3, 1}, kCursorStep, "Img\\Arrows\\9"},           {{1, 3}, kCursorStep, "Img\\Arrows\\1"},
        {{5, 4}, kCursorFly, "Img\\Arrows\\fly"},          {{5, 1}, kCursorNone, ""},
    };
    // Presses a cell, slides off, back and off again, then lifts away from it. Since no action
    // results, the rows can share one battle without resetting it. The expected cursor depends on
    // whichever squad is current when it is called.
    auto check = [this](const Row& row) {
        SCOPED_TRACE(testing::Message() << row.cell.x << "," << row.cell.y);
        WideString before = status();
        pressCell(row.cell);
        EXPECT_EQ(field().cursorMode(), row.mode);
        EXPECT_EQ(field().cursorImage(), row.image);
        EXPECT_TRUE(field().isInside());
        // Picks a cell of the top row that differs from the pressed one: {0, 4} gives {1, 0}, and
        // {2, 2} gives {0, 0}.
        Point away{row.cell.x == 0 ? 1 : 0, 0};
        moveToCell(away);
        // For a row whose mode is kCursorNone this passes whatever isInside says, so leaving the
        // cell is tested just for cells that show a cursor.
        EXPECT_FALSE(field().isInside() && row.mode != kCursorNone);
        moveToCell(row.cell);
        EXPECT_EQ(field().isInside(), true);
        // The pen must be off the pressed cell before it lifts; lifted on the cell, it would carry
        // out the tap.
        moveToCell(away);
        liftOnCell(away);
        EXPECT_EQ(field().cursorMode(), kCursorNone);
        EXPECT_EQ(status(), before);
    };
    for (const Row& row : hawkRows)
        check(row);
    EXPECT_EQ(def(hero(0)).cell, (Point{2, 2})) << "nothing was done";
    EXPECT_EQ(def(hero(0)).movesLeft, 2);
    EXPECT_FALSE(form().isBusy());

    // The bowmen shoot at a target far off, and cannot fly.
    tapCell({0, 4});
    ASSERT_EQ(form().currentSquad().get(), hero(1).get());
    // The hawkriders were offered nothing on this same cell; the change comes from the bowmen
    // being current.
    check({{5, 1}, kCursorShoot, "Img\\Arrows\\shoot"});
    check({{1, 2}, kCursorShoot, "Img\\Arrows\\shoot"}); // the squad out of control, far off
    check({{5, 4}, kCursorNone, ""});
}

TEST_F(BattleTest, TappingTheCurrentSquadSkipsIt) {
    startBattle("Spearmen:10,Bowmen:5", "Wardens:5");
    pressCell({0, 0});
    liftOnCell({1, 0});
    EXPECT_EQ(def(hero(0)).movesLeft, 2) << "lifted on another cell: nothing";
    EXPECT_EQ(def(hero(0)).cell, (Point{0, 0}));
    tapCell({0, 0});
    EXPECT_EQ(status(), u"Skip Spearmen");
    EXPECT_EQ(def(hero(0)).movesLeft, 0);
    // A skip moves the 2 unused moves aside instead of dropping them, so the squad can be chosen
    // again later in the round.
    EXPECT_EQ(def(hero(0)).parkedMoves, 2);
    EXPECT_EQ(form().delay(), kActionDelay);
    // {1, 1} is one diagonal step from the spearmen, a cell they could normally reach.
    tapCell({1, 1});
    EXPECT_EQ(def(hero(0)).cell, (Point{0, 0})) << "taps wait while the delay runs";
    // Five ticks of 166 ms, 830 ms together, outlast the action delay; then the choice passes to
    // the next squad.
    tick(5);
    EXPECT_EQ(form().currentSquad().get(), hero(1).get());
}

TEST_F(BattleTest, TurnPassesToTheEnemyAndItsMovesAreLost) {
    startBattle("Spearmen:10,Bowmen:5", "Wardens:5");
    tapCell({0, 0}); // skipped: the delay runs and "Turn" waits for it
    ASSERT_TRUE(form().findChild("Turn")->isVisible());
    tapButton("Turn");
    EXPECT_FALSE(form().enemySideToMove()) << "ignored while busy";
    tick(5);
    ASSERT_EQ(form().currentSquad().get(), hero(1).get());
    tapButton("Turn");
    EXPECT_TRUE(form().enemySideToMove());
    EXPECT_EQ(form().currentSquad().get(), enemy(0).get());
    EXPECT_FALSE(form().findChild("Turn")->isVisible());
    EXPECT_EQ(def(hero(1)).movesLeft, 1) << "left unused";
    // Ticks until the form is no longer busy, up to 400 times, so the test does not depend on how
    // long the enemy's animations take.
    ASSERT_TRUE(waitForPlayer());
    EXPECT_FALSE(form().enemySideToMove());
    EXPECT_EQ(form().currentSquad().get(), hero(0).get()) << "a new round";
    // The spearmen had 0 moves and 2 parked. The new round sets 2 afresh and empties the parked
    // ones; adding them up would give 4.
    EXPECT_EQ(def(hero(0)).movesLeft, 2);
    EXPECT_EQ(def(hero(0)).parkedMoves, 0);
    EXPECT_EQ(def(enemy(0)).cell.x, 4) << "the wardens walked one cell toward the bowmen";
    EXPECT_TRUE(form().findChild("Turn")->isVisible());
}

TEST_F(BattleTest, AFlyerFliesWalksAndStrikesInOneRound) {
    startBattle("Hawkriders:20,Wardens:5", "Wardens:5,Bowmen:5");
    EXPECT_EQ(status(), u"Hawkriders, Fly");
    tapCell({3, 1});
    EXPECT_EQ(def(hero(0)).cell, (Point{3, 1}));
    EXPECT_TRUE(def(hero(0)).flown);
    EXPECT_EQ(def(hero(0)).movesLeft, 2) << "a flight spends no moves";
    EXPECT_EQ(status(), u"Hawkriders, MV: 2");
    pressCell({0, 4});
    EXPECT_EQ(field().cursorMode(), kCursorNone) << "one flight a round";
    liftOnCell({0, 4});
    // Calls the form directly, without the cursor's check, so flySquad itself has to refuse the
    // second flight.
    form().flySquad(hero(0), {0, 4});
    EXPECT_EQ(def(hero(0)).cell, (Point{3, 1}));
    tapCell({4, 1});
    EXPECT_EQ(def(hero(0)).cell, (Point{4, 1}));
    EXPECT_EQ(def(hero(0)).movesLeft, 1);
    EXPECT_EQ(status(), u"Hawkriders, MV: 1");
    // The bowmen stand in slot 1 of the enemy army, hence at {5, 1}, right beside the hawkriders.
    // The strike takes the last move.
    tapCell({5, 1});
    // The first 21 characters cover both names and the space after them; the rest of the text is
    // left unchecked.
    EXPECT_EQ(status().substr(0, 21), u"Hawkriders vs Bowmen ");
    EXPECT_EQ(def(hero(0)).movesLeft, 0);
}

TEST_F(BattleTest, DirectionKeysStepTheSquadFirst) {
    startBattle("Spearmen:10,Bowmen:5", "Wardens:5");
    // Away from the edge there is room for both steps: {1, 2} to {1, 1} to {2, 2}. The diagonal
    // costs one move like the straight step, so the two use up both moves.
    place(hero(0), {1, 2});
    key(VK_UP);
    EXPECT_EQ(def(hero(0)).cell, (Point{1, 1})) << "Up is bound to the command \"8\"";
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
    key(VK_NEXT); // "3": down and right
    EXPECT_EQ(def(hero(0)).cell, (Point{2, 2}));
    EXPECT_EQ(form().currentSquad().get(), hero(1).get()) << "out of moves: the next squad";
    key(VK_SPACE); // "5" skips
    EXPECT_EQ(status(), u"Skip Bowmen");
}

TEST_F(BattleTest, ASkippedSquadIsChosenAgainByKey) {
    // The commands on the keypad's digits leave the GUI's up and down free to choose squads.
    for (const char* digit : {"7", "8", "9", "4", "6", "1", "2", "3", "5"})
        setSetting(NarrowString("cmd_key_") + digit, digit);
    // The bindings are read from the settings, so this has to follow the loop that writes them and
    // precede the first key. TearDown resets them for the next test.
    loadCommandKeyBindings();
    startBattle("Spearmen:10,Bowmen:5,Wardens:5", "Shades:5");
    tapCell({0, 0});
    tick(5);
    ASSERT_EQ(form().currentSquad().get(), hero(1).get());
    key(VK_UP);
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
    EXPECT_EQ(def(hero(0)).movesLeft, 2) << "the parked moves come back";
    EXPECT_EQ(def(hero(0)).parkedMoves, 0);
    EXPECT_EQ(status(), u"Spearmen, MV: 2");
    // The spearmen still have their moves here, so choosing another squad by key does not skip
    // them.
    key(VK_UP);
    EXPECT_EQ(form().currentSquad().get(), hero(2).get()) << "up from the first slot wraps to the last";
    key(VK_DOWN);
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
    key('6');
    EXPECT_EQ(def(hero(0)).cell, (Point{1, 0}));
    key('5');
    EXPECT_EQ(status(), u"Skip Spearmen");
}

TEST_F(BattleTest, KeysAndButtonsOpenWhatOtherScreensShow) {
    // Comes before the battle starts; SetUp gives each test a fresh hero, whose spells are off
    // until enabled.
    MainHero::instance().enableSpells();
    startBattle("Spearmen:10", "Shades:5");
    EXPECT_TRUE(form().findChild("Spells")->isEnabled());
    key('V');
    // The fixture replaces the hook that opens the hero screen with one that records its name, so
    // the battle stays the active screen.
    EXPECT_EQ(openings(), (std::vector<std::string>{"HeroInfo"}));
    key('U');
    EXPECT_EQ(form().children().front()->name(), "CombatSpells");
    // Closes the window before the button opens it again; otherwise the next check would pass on
    // the window still standing in front.
    key(VK_ESCAPE);
    tapButton("Spells");
    EXPECT_EQ(form().children().front()->name(), "CombatSpells");
    key(VK_ESCAPE);
    tapButton("Menu");
    EXPECT_EQ(form().children().front()->name(), "TacticsMenu");
    EXPECT_TRUE(inBattle());
}

TEST_F(BattleTest, AHeroWithoutSpellsFindsTheButtonDisabled) {
    startBattle("Spearmen:10", "Shades:5");
    EXPECT_FALSE(form().findChild("Spells")->isEnabled());
    EXPECT_FALSE(form().findChild("Fly")->isVisible());
    EXPECT_FALSE(form().findChild("Shoot")->isVisible());
}

// The last enemy dies while the hero leads a squad out of control: it goes over to the enemy,
// faces the hero, and a new round begins against it.
TEST_F(BattleTest, SquadsOutOfControlDesertWhenTheEnemyIsBeaten) {
    testLeadership() = 100;
    startBattle("Spearmen:50,Shades:500", "Spearmen:2");
    // Keeps hold of the squad itself, because after the desertion it no longer sits in slot 1 of
    // the hero's army.
    CountedRef<Squad> shades = hero(1);
    EXPECT_EQ(def(shades).sprite->drawMode(), kDrawNormal);
    place(hero(0), {4, 0});
    tapCell({5, 0});
    // The beaten squad still holds its slot with a count of 0; it is gone from the army after the
    // ticks below.
    EXPECT_EQ(enemy(0)->count(), 0);
    tick(10); // the answer, then the next squad
    EXPECT_TRUE(inBattle());
    EXPECT_FALSE(form().isFinished());
    // One squad, not two: the dead spearmen have been removed and the deserters have taken their
    // place.
    ASSERT_EQ(enemyArmy()->squadCount(), 1);
    EXPECT_EQ(enemy(0).get(), shades.get());
    EXPECT_EQ(heroArmy()->squadCount(), 1);
    EXPECT_EQ(def(shades).cell, (Point{0, 1})) << "it keeps its cell";
    EXPECT_EQ(def(shades).sprite->drawMode(), mirrorDrawMode());
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
    // The strike had spent moves, so a full 2 shows that startRound's refill has taken place.
    EXPECT_EQ(def(hero(0)).movesLeft, 2) << "a new round";
    EXPECT_FALSE(form().enemySideToMove());
    EXPECT_FALSE(form().isBusy());
}

TEST_F(BattleTest, BothArmiesEmptyIsADefeat) {
    startBattle("Spearmen:1", "Spearmen:1");
    place(hero(0), {4, 0});
    // Each side is one hit point short of losing its last creature.
    def(hero(0)).remainder = 2;
    def(enemy(0)).remainder = 2;
    tapCell({5, 0});
    EXPECT_EQ(enemy(0)->count(), 0);
    // The answer comes after the delay, not within the tap, so the hero's spearman dies during
    // these ticks.
    tick(5);
    EXPECT_EQ(hero(0)->count(), 0) << "the dead answer with the count they had";
    tick(5);
    EXPECT_FALSE(inBattle());
    // A defeat returns to the map by itself, with no box to dismiss, unlike a victory.
    EXPECT_TRUE(isActiveScreen(&map));
    EXPECT_EQ(heroArmy()->squadCount(), 0);
    // The fixture's form() and enterBattle read this pointer to tell whether a battle is running,
    // so leaving has to clear it.
    EXPECT_FALSE(battleSession().runningForm);
}

TEST_F(BattleTest, ADefeatInsideTheEnemysTurnLeavesTheBattle) {
    startBattle("Spearmen:1", "Reapers:30");
    place(enemy(0), {1, 0});
    tapButton("Turn");
    // Stops as soon as the battle is left; the limit of 40 ticks turns a battle that never ends
    // into a failure instead of a hang.
    for (int i = 0; i < 40 && inBattle(); ++i)
        tick();
    EXPECT_TRUE(isActiveScreen(&map));
    EXPECT_EQ(heroArmy()->squadCount(), 0);
    EXPECT_EQ(MainHero::instance().followersKilled(), 1);
}

TEST_F(BattleTest, VictoryPaysTheSpoilsAndContinueLeaves) {
    MainHero::instance().setName(u"Aldra");
    MainHero::instance().setGold(100);
    startBattle("Wardens:3,Spearmen:50", "Spearmen:2");
    place(hero(1), {4, 0});
    // The wardens in slot 0 are current first, so they must be skipped before the spearmen can
    // strike.
    tapCell({0, 0}); // the wardens wait
    tick(5);
    tapCell({5, 0});
    tick(10); // the answer (a spearman of the 50 falls), then the end
    ASSERT_TRUE(form().isFinished());
    // 2 fallen times 5 times Pay 2 makes 20, on top of the 100 set above. The gold is paid when
    // the box appears, before Continue is tapped.
    EXPECT_EQ(MainHero::instance().gold(), 120) << "two spearmen at five times their Pay of 2";
    auto* box = dynamic_cast<VictoryBox*>(form().children().front().get());
    ASSERT_NE(box, nullptr);
    // Compared letter for letter, spacing included, so any change to the wording or its order has
    // to be made here too.
    EXPECT_EQ(box->findChild("StaticText")->text(),
              u"Victory! Aldra the  spolis of war: 20\nFollowers killed: 1\nEnemies killed: 2");
    EXPECT_EQ(box->cancelButton(), "Continue");
    bool picture = false;
    for (const CountedRef<Widget>& child : box->children())
        picture = picture || dynamic_cast<Image*>(child.get());
    EXPECT_TRUE(picture) << "the picture of the strongest squad";
    tick(10);
    EXPECT_TRUE(inBattle()) << "the box waits";
    Point button = box->findChild("Continue")->bounds().center();
    tapAt(button.x, button.y);
    EXPECT_TRUE(isActiveScreen(&map));
    EXPECT_FALSE(battleSession().runningForm);
    EXPECT_EQ(heroArmy()->squadCount(), 2);
}

} // namespace

namespace {

using combat_test::BattleTest;

TEST_F(BattleTest, GivingUpIsADefeat) {
    startBattle("Spearmen:10,Bowmen:5", "Wardens:5");
    GuiMessage giveUp("GiveUp");
    // Goes straight to the form without opening the menu. No tick follows, so the battle must be
    // left while the message is handled.
    sendGuiMessage(&form(), &form(), giveUp);
    EXPECT_TRUE(isActiveScreen(&map));
    // Neither squad was hurt, yet giving up costs the hero the whole army.
    EXPECT_EQ(heroArmy()->squadCount(), 0);
    EXPECT_FALSE(battleSession().runningForm);
}

TEST_F(BattleTest, LeavingWithoutARecordedScreenStaysPut) {
    startBattle("Spearmen:10", "Wardens:5");
    // With no screen to return to, leaveBattle still ends the session but leaves the battle screen
    // active.
    battleSession().previousScreen = nullptr;
    leaveBattle();
    EXPECT_TRUE(inBattle());
    EXPECT_FALSE(battleSession().runningForm);
}

TEST_F(BattleTest, ANewRoundHealsOnlyTheRegeneratingUnits) {
    startBattle("Mossbacks:5,Wardens:5", "Spearmen:5");
    def(hero(0)).remainder = 7;
    def(hero(1)).remainder = 4;
    def(hero(0)).frozen = true;
    def(enemy(0)).retaliated = true;
    // Starts the round directly, with no turn played, so the changes below come from the round's
    // start and not from fighting. Frozen and retaliated are cleared on whichever side they were
    // set.
    form().startRound();
    EXPECT_EQ(def(hero(0)).remainder, 0);
    EXPECT_EQ(def(hero(1)).remainder, 4) << "wounds stay for the whole battle";
    EXPECT_FALSE(def(hero(0)).frozen);
    EXPECT_FALSE(def(enemy(0)).retaliated);
}

TEST_F(BattleTest, ASquadTheBattleDoesNotKnowIsFatal) {
    startBattle("Spearmen:10", "Wardens:5");
    // A valid unit, but in neither army: the lookup goes by the squad object, so a known unit name
    // is not enough.
    CountedRef<Squad> stranger = makeRef<Squad>(3, findDefUnit("Shades"));
    EXPECT_FATAL(form().squadDef(stranger.get()), "Not found SuqadDef for Shades");
    // A null squad is reported through the same fatal message, with NULL in place of the unit's
    // name.
    EXPECT_FATAL(form().squadDef(nullptr), "Not found SuqadDef for NULL");
}

} // namespace
