// The whole game's scripts (tests/scripts/full-game-1.txt and full-game-2.txt) and the lost game's
// (lost-game.txt) played in this process part by part on a copy of the default data set, the game
// checked after each part as the player expects to find it: the recruits, the battle's spoils, the
// contract, the week's pay, the siege weapons, the band, the villain captured with his bounty and his
// piece of the puzzle, the castle won, the save; then a fresh start that loads it and wins; and the
// fail screen of the days run out.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameRunSupport.h"
#include "ScriptParts.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/GameEnd.h"
#include "game/shell/PuzzleMap.h"
#include "game/world/Army.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/CastleScreen.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"

namespace fs = std::filesystem;

namespace {

// The hero's army in its text form ("Militia:20,Archers:4").
std::string armyText() {
    return MainHero::instance().army()->toText();
}

// The cast is unchecked, so location 0 must hold a castle of this name. The castle is looked up on
// each call, so a check made after the second start reads the world loaded then.
CastleObj& mossgarde() {
    return static_cast<CastleObj&>(*World::instance().location(0)->findCastle("Mossgarde"));
}

// Looked up by the number 1, the same number the "contract" part expects from hero.contract().
CountedRef<Villain> grubbin() {
    return VillainRegistry::instance().find(1);
}

// Casting to a reference makes a root form that is no Container throw std::bad_cast instead of
// giving a null to test for.
Container& activeForm() {
    return dynamic_cast<Container&>(*guiManager()->activeScreen()->rootForm());
}

// The piece of the shown puzzle at that place, or null.
PuzzlePiece* puzzlePiece(Point place) {
    // Only PuzzleWidget children directly on the active form are searched, so the puzzle screen
    // has to be the active one when this is called.
    for (const CountedRef<Widget>& child : activeForm().children())
        if (auto* puzzle = dynamic_cast<PuzzleWidget*>(child.get()))
            for (const CountedRef<Widget>& piece : puzzle->children())
                if (auto* p = dynamic_cast<PuzzlePiece*>(piece.get()); p && p->place() == place)
                    return p;
    // Reached when no puzzle is shown or when it has no piece at that place; callers must test for
    // null before using the result.
    return nullptr;
}

class FullGameScript : public GameRunTest {};

// The gold sums form a chain, each starting from the result of the part before: 7000, 6500, 6660,
// 8316, 316, 2236. A change in one part's price or pay therefore shifts the expected numbers of
// all later parts.
TEST_F(FullGameScript, EachPartOfBothSittingsLeavesTheGameAsThePlayerExpects) {
    ASSERT_TRUE(start());
    MainHero& hero = MainHero::instance();
    // The checks capture by reference and run only inside playScriptParts, so hero has to outlive
    // the list. An ASSERT in a check leaves just that lambda, not the test.
    const ScriptChecks first = {
        {"start",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.className(), "Knight");
             EXPECT_EQ(hero.difficulty(), 0);
             EXPECT_EQ(hero.position(), (Point{11, 31}));
             EXPECT_EQ(hero.gold(), 7000);
             // The route is written for what the seed draws: choose it again when these change.
             ASSERT_EQ(hero.sceptreContinent(), 0) << "the seed hides the sceptre elsewhere";
             // The second sitting compares the hero's position with this same cell before it
             // expects the winner screen.
             ASSERT_EQ(hero.sceptreCell(), (Point{9, 32}));
             ASSERT_EQ(grubbin()->castleId(), "Mossgarde") << "the seed puts the cheapest villain elsewhere";
         }},
        {"recruited",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(armyText(), "Militia:20,Archers:4,Cavalry:2,Pikemen:5");
             // Five pikemen at 100 each leave 6500, the amount the battle's spoils are added to.
             EXPECT_EQ(hero.gold(), 7000 - 5 * 100);
         }},
        {"battle won",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.position(), (Point{13, 27}));
             EXPECT_EQ(armyText(), "Militia:20,Archers:4,Cavalry:2,Pikemen:5") << "no troops lost";
             EXPECT_EQ(hero.gold(), 6500 + 160) << "the spoils of 5 gnomes and 12 peasants";
             const Location& vaelmark = *World::instance().location(0);
             // Other bands may remain on the map; only those near the hero fail the check. The
             // distance is the larger of the two axis differences: from (13, 27) a band at (15,
             // 29) is 2 away and fails, one at (16, 27) is 3 away and passes.
             for (int i = 0; i < vaelmark.objectCount(); ++i)
                 if (vaelmark.object(i)->factory().key() == "Enemy") {
                     EXPECT_GT(chebyshevDistance(vaelmark.object(i)->position(), hero.position()), 2)
                         << "the band is gone";
                 }
         }},
        {"contract",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.position(), (Point{8, 30}));
             EXPECT_EQ(hero.contract(), 1);
             EXPECT_TRUE(grubbin()->isLocated()) << "the news named his castle";
         }},
        {"paid",
         [&] { EXPECT_EQ(hero.gold(), 6660 + 2 * (1000 - 172)) << "two weeks of pay less the army's"; }},
        {"weapons",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_TRUE(hero.hasSiegeWeapons());
             // 8316 is the gold after the two paid weeks: 6660 + 2 * 828. The weapons cost 8000
             // and leave 316.
             EXPECT_EQ(hero.gold(), 8316 - 8000);
             EXPECT_EQ(hero.position(), (Point{16, 38}));
         }},
        {"band", [&] { EXPECT_EQ(armyText(), "Militia:20,Archers:4,Cavalry:2,Pikemen:5,Gnomes:5"); }},
        {"captured",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             // A villain without an army counts as captured here, and the same test is repeated
             // after the load to show that the capture was saved.
             EXPECT_FALSE(grubbin()->hasArmy()) << "captured";
             EXPECT_EQ(hero.contract(), -1) << "the contract is fulfilled";
             EXPECT_EQ(mossgarde().owner()->tag(), "My");
             // The sum is 2236, which the "loaded" part expects again from the save.
             EXPECT_EQ(hero.gold(), 316 + 420 + 1500) << "the spoils and the bounty";
             EXPECT_EQ(armyText(), "Militia:20,Archers:4,Cavalry:2,Pikemen:5") << "the gnomes fell";
         }},
        {"puzzle",
         [&] {
             ASSERT_TRUE(isActiveScreen(&puzzleScreen()));
             PuzzlePiece* piece = puzzlePiece({2, 1});
             ASSERT_TRUE(piece) << "the villain's piece";
             EXPECT_TRUE(piece->isFound());
             EXPECT_TRUE(piece->picture()) << "turned into the land it hides";
             // Goes over the places (0, 0) to (4, 4). Places without a piece give null and are
             // skipped, and the captured villain's own piece is left out by comparing pointers, so
             // every remaining piece must still be hidden.
             for (int y = 0; y < 5; ++y) {
                 for (int x = 0; x < 5; ++x) {
                     PuzzlePiece* other = puzzlePiece({x, y});
                     if (other && other != piece) {
                         EXPECT_FALSE(other->isFound()) << x << "," << y << " is still held";
                     }
                 }
             }
         }},
        {"own castle",
         [&] {
             EXPECT_TRUE(dynamic_cast<CastleScreen*>(guiManager()->activeScreen())) << "the garrison screen";
         }},
        {"saved", [&] { EXPECT_TRUE(fs::exists(device.path() / "root" / "1.sav")); }},
        {"quit", [&] {}},
    };
    playScriptParts(app(), FULL_GAME_1_SCRIPT, first);
    // Stops here if a check failed fatally, since such a failure ends only its own lambda and the
    // second sitting needs the save and the state the first one leaves.
    ASSERT_FALSE(HasFatalFailure());

    // A fresh start on the same device files.
    restart();
    // The old game is ended and the current save name reset before the next start, so that what
    // the second sitting knows of the first comes from the device files, where 1.sav remains.
    endGame();
    resetSaveName();
    ASSERT_TRUE(start());
    const ScriptChecks second = {
        {"loaded",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             // This is the short name; the winner text below uses the full one, "Alric the
             // Shieldbearer".
             EXPECT_EQ(hero.name(), u"Alric");
             EXPECT_EQ(hero.position(), (Point{14, 39}));
             EXPECT_EQ(hero.gold(), 2236);
             EXPECT_FALSE(grubbin()->hasArmy());
             EXPECT_EQ(mossgarde().owner()->tag(), "My");
         }},
        {"sceptre cell", [&] { EXPECT_EQ(hero.position(), hero.sceptreCell()); }},
        {"winner",
         [&] {
             ASSERT_TRUE(isActiveScreen(&winnerScreen()));
             // The whole text is compared, so the score of 247 also depends on what the first
             // sitting achieved and saved.
             EXPECT_EQ(activeForm().findChild("Text")->text(),
                       u"Congratulations, Alric the Shieldbearer! The Scepter is found. Final score: 247");
         }},
        {"exit", [&] {}},
    };
    playScriptParts(app(), FULL_GAME_2_SCRIPT, second);
    endGame();
}

TEST_F(FullGameScript, TheLostGameEndsOnTheFailScreen) {
    ASSERT_TRUE(start());
    MainHero& hero = MainHero::instance();
    const ScriptChecks checks = {
        {"adventure",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.className(), "Barbarian");
             EXPECT_EQ(hero.difficulty(), 3);
             // The same start cell as the Knight's in the full game, although class and difficulty
             // differ.
             EXPECT_EQ(hero.position(), (Point{11, 31}));
         }},
        {"fail",
         [&] {
             ASSERT_TRUE(isActiveScreen(&failScreen()));
             EXPECT_EQ(activeForm().findChild("Text")->text(),
                       u"Brann the Outlander, the days have run out: you have failed!");
         }},
        {"esc", [&] {}},
    };
    playScriptParts(app(), LOST_GAME_SCRIPT, checks);
    endGame();
}

} // namespace
