// The castles script played in this process, so that the game it leaves can be looked at: the
// recruits in the army and their price gone from the gold, the monster castle and the villain's castle
// visited with the villain found, and nothing won.
#include <gtest/gtest.h>

#include <fstream>

#include "GameRunSupport.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "platform/Script.h"

namespace {

class CastlesScriptTest : public GameRunTest {
protected:
    void TearDown() override {
        endGame();
        GameRunTest::TearDown();
    }
};

TEST_F(CastlesScriptTest, TheGameItLeavesHasTheRecruitsAndTheVillainFound) {
    const std::string script = scriptWithoutShots(CASTLES_SCRIPT);
    ASSERT_FALSE(script.empty());
    ASSERT_TRUE(start());
    std::string error;
    ASSERT_TRUE(platform::runScriptText(script, error)) << error;
    app().run();

    const MainHero& hero = MainHero::instance();
    EXPECT_EQ(hero.className(), "Knight");
    EXPECT_EQ(hero.name(), u"Rowan");
    EXPECT_EQ(hero.position(), (Point{14, 39})) << "at Mossgarde's gate";
    // The Knight starts with 7000 gold and "Militia:20,Archers:4,Cavalry:2"; five militia at 30.
    EXPECT_EQ(hero.army()->toText(), "Militia:25,Archers:4,Cavalry:2");
    EXPECT_EQ(hero.gold(), 7000 - 5 * 30);
    EXPECT_EQ(hero.level(), 0) << "the audience promotes nobody without a capture";
    EXPECT_EQ(hero.contract(), -1);
    EXPECT_EQ(hero.castleCount(), 0);

    const Location& first = *World::instance().location(0);
    int visited = 0;
    for (int i = 0; i < first.castleCount(); ++i) {
        CountedRef<CastleObj> castle = castleAt(first, i);
        if (castle->id() == "Vennacourt") {
            EXPECT_EQ(castle->flags(), kCastleVisited | kCastleGarrisonKnown);
            EXPECT_TRUE(dynamic_cast<MonsterOwner*>(castle->owner().get()))
                << "the new game's draws changed: Vennacourt is " << castle->owner()->tag()
                << "'s now; seed the script so that monsters hold it";
        } else if (castle->id() == "Mossgarde") {
            EXPECT_EQ(castle->flags(), kCastleVisited | kCastleGarrisonKnown);
            auto* owner = dynamic_cast<VillainOwner*>(castle->owner().get());
            ASSERT_TRUE(owner) << "the new game's draws changed: Mossgarde is " << castle->owner()->tag()
                               << "'s now; seed the script so that a villain holds it";
            EXPECT_TRUE(owner->villain()->isLocated());
            EXPECT_EQ(owner->villain()->castleId(), "Mossgarde");
        } else {
            visited += castle->isVisited();
        }
    }
    EXPECT_EQ(visited, 0) << "no other castle was visited";
}

} // namespace
