// Battles on the default data set: one scene with everything the field draws at once (the tiles and
// obstacles, the counts, the enemy facing left, a frozen squad, a strike and a held cursor), and the
// army view and the hero's screen that the tactics menu opens, back to the same battle.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleForm.h"
#include "game/combat/BattleScreen.h"
#include "game/combat/BattleSession.h"
#include "game/combat/TacticsGrid.h"
#include "game/combat/TacticsMenu.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/ArmyView.h"
#include "game/shell/HeroInfoScreen.h"
#include "game/world/GameMaps.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"
#include "platform/Crt.h"

namespace {

void tapAt(Point p) {
    platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
}

class BattleSceneShotTest : public GameRunTest {
protected:
    void TearDown() override {
        app().setActiveScreen(nullptr);
        endGame();
        GameRunTest::TearDown();
    }
};

TEST_F(BattleSceneShotTest, TheFieldDrawsItsSquadsFrostStrikeAndCursor) {
    ASSERT_TRUE(start());
    startShippedGame("Sorceress");
    switchScreen(adventureScreen());
    CountedRef<Army> enemy = makeRef<Army>();
    enemy->parse("Greyhowlers:8,Rattlebones:12,Archers:4");
    auto form = [] { return battleSession().runningForm; };
    auto cell = [&](Point c) { return form()->cellRect(c).center(); };
    play({
        [&] {
            crt::srand(40000); // a field with eight obstacles
            startCombat(BattleKind::Regular, enemy);
        },
        // The freeze on the rattlebones.
        [&] { tapAt(form()->findChild("Spells")->bounds().center()); },
        [&] {
            auto& list = dynamic_cast<Container&>(*form()->children().front());
            tapAt(list.findChild("CItem4")->bounds().center());
        },
        [&] { tapAt(cell(form()->squadDef(enemy->squad(1).get()).cell)); },
        [&] { ticks(5); },
        // The gnomes shoot at the archers.
        [&] {
            tapAt(cell({0, 1}));
        },
        [&] { tapAt(cell(form()->squadDef(enemy->squad(2).get()).cell)); },
        [&] { ticks(5); },
        // The duskwings' flight held over a far cell while the shot's strike still shows.
        [&] {
            Point p = cell({3, 4});
            platform::headless::stylusDown(p.x, p.y, platform::headless::Coords::Landscape);
        },
        [&] {
            int obstacles = 0;
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 6; ++c)
                    obstacles += !form()->grid().isEmpty({c, r});
            EXPECT_EQ(obstacles, 8);
            ASSERT_TRUE(form()->squadDef(enemy->squad(1).get()).frozen);
            ASSERT_EQ(form()->field()->cursorMode(), kCursorFly);
            bool striking = false;
            for (const CountedRef<Widget>& child : form()->children())
                striking = striking || dynamic_cast<StrikeEffect*>(child.get());
            ASSERT_TRUE(striking);
            saveRunShot("battle-scene.png");
        },
    });
}

// The tactics menu's "Army" shows the army without dismissing, its "Info" the hero's screen; leaving
// either comes back to the battle where it stood (the same squad's turn, obstacles and delay).
TEST_F(BattleSceneShotTest, TheMenusViewsReturnToTheSameBattle) {
    ASSERT_TRUE(start());
    startShippedGame("Sorceress");
    switchScreen(adventureScreen());
    CountedRef<Army> enemy = makeRef<Army>();
    enemy->parse("Greyhowlers:8");
    CountedRef<BattleForm> battle;
    CountedRef<Squad> current;
    std::vector<int> tiles;
    int delay = 0;
    auto fieldTiles = [&] {
        std::vector<int> ids;
        for (int y = 0; y < TacticsGrid::kRows; ++y)
            for (int x = 0; x < TacticsGrid::kColumns; ++x)
                ids.push_back(battle->grid().at({x, y}));
        return ids;
    };
    auto sameBattle = [&] {
        EXPECT_EQ(battleSession().runningForm, battle) << "the same battle";
        EXPECT_EQ(dynamic_cast<BattleForm*>(battleScreen().rootForm().get()), battle.get());
        EXPECT_EQ(GameForm::current(), battle);
        EXPECT_EQ(battle->currentSquad(), current) << "the same squad's turn";
        EXPECT_EQ(fieldTiles(), tiles) << "the same obstacles";
        EXPECT_EQ(battle->delay(), delay);
        EXPECT_FALSE(battle->isFinished());
    };
    auto menuButton = [&](const char* name) {
        auto& menu = dynamic_cast<Container&>(*battle->children().front());
        ASSERT_EQ(menu.name(), kTacticsMenuName);
        tapAt(menu.findChild(name)->bounds().center());
    };
    play({
        [&] { startCombat(BattleKind::Regular, enemy); },
        [&] {
            battle = battleSession().runningForm;
            ASSERT_TRUE(battle);
            current = battle->currentSquad();
            tiles = fieldTiles();
            delay = battle->delay();
            tapAt(battle->findChild("Menu")->bounds().center());
        },
        [&] { menuButton("Army"); },
        [&] {
            EXPECT_TRUE(isActiveScreen(&armyScreen()));
            EXPECT_FALSE(armyDismissAllowed()) << "a battle's army view dismisses nobody";
            platform::headless::pressKey(VK_ESCAPE);
        },
        [&] {
            sameBattle();
            tapAt(battle->findChild("Menu")->bounds().center());
        },
        [&] { menuButton("Info"); },
        [&] {
            EXPECT_TRUE(isActiveScreen(&infoScreen()));
            platform::headless::pressKey(VK_ESCAPE);
        },
        sameBattle,
    });
}

} // namespace
