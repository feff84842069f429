// Battles on the default data set: entered from the adventure screen, fought by taps, left again.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "game/combat/BattleForm.h"
#include "game/combat/BattleScreen.h"
#include "game/combat/BattleSession.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/GameMaps.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"

namespace {

// Saves the display as a picture in the folder ORVANE_SHOTS names; with the variable unset it does
// nothing, so an ordinary run writes no files. A failed save fails the test but does not stop it.
void saveShot(const char* name) {
    if (const char* dir = std::getenv("ORVANE_SHOTS")) {
        EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/" + name));
    }
}

class BattleOnMapTest : public GameRunTest {
protected:
    // The session, world and hero are shared by the whole process, so they are reset here lest the
    // next test inherit them. The screen is dropped first, while the state behind it still stands.
    void TearDown() override {
        app().setActiveScreen(nullptr);
        battleSession() = BattleSession();
        World::instance().clear();
        MainHero::instance() = MainHero();
        GameRunTest::TearDown();
    }
    // Needs start() to have succeeded. The hero's fields and the maps are set before
    // startNewGame() runs.
    void newGame(const char* heroClass) {
        MainHero& hero = MainHero::instance();
        hero.setClassName(heroClass);
        hero.setName(u"Rowan");
        hero.setDifficulty(1);
        restoreShippedMaps();
        startNewGame();
        switchScreen(adventureScreen());
    }
};

TEST_F(BattleOnMapTest, Explore) {
    ASSERT_TRUE(start());
    newGame("Sorceress");
    CountedRef<Army> enemy = makeRef<Army>();
    enemy->parse("Rattlebones:5,Briarlings:6,Greyhowlers:3");
    // The steps capture the enemy by reference, so it must outlive play().
    play({
        [&] { startCombat(BattleKind::Regular, enemy); },
        [&] { ticks(3); },
        [&] { saveShot("explore-1.png"); },
    });
}

} // namespace
