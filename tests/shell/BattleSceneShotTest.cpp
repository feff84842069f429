// One battle scene on the default data set with everything the field draws at once: the tiles and
// obstacles, the counts, the enemy facing left, a frozen squad, a strike and a held cursor.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleForm.h"
#include "game/combat/BattleSession.h"
#include "game/shell/AdventureScreen.h"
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
        World::instance().clear();
        MainHero::instance() = MainHero();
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
            if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
                EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/battle-scene.png"));
            }
        },
    });
}

} // namespace
