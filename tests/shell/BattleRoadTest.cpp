// The first battle of a new game on the default data set, played from its script: in this process,
// where the game it leaves is looked at, and by the built program, which saves a picture per scene.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "GameRunSupport.h"
#include "game/world/EnemyArmy.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"
#include "platform/Script.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

std::string scriptText() {
    std::ifstream in(BATTLE_ROAD_SCRIPT);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The band's troops the script's taps are written for: those the shipped data gives it.
constexpr char kBand[] = "Rattlebones:5,Greyhowlers:3";

// The armies battles were started against, as the world's seam passed them on. The band's own army
// object keeps the troops of the script, whatever a new game drew for it.
std::vector<CountedRef<Army>> s_enemies;
void (*s_combat)(BattleKind, const CountedRef<Army>&) = nullptr;

void recordCombat(BattleKind kind, const CountedRef<Army>& enemy) {
    s_enemies.push_back(enemy);
    enemy->clear();
    enemy->parse(kBand);
    s_combat(kind, enemy);
}

class BattleRoadTest : public GameRunTest {
protected:
    void TearDown() override {
        app().setActiveScreen(nullptr);
        s_enemies.clear();
        endGame();
        GameRunTest::TearDown();
    }
};

TEST_F(BattleRoadTest, TheFirstBattleIsWonForItsSpoilsWithOneFireball) {
    ASSERT_TRUE(start());
    s_combat = worldSeams().startCombat;
    ASSERT_NE(s_combat, nullptr) << "the start-up sets the battle's seam";
    worldSeams().startCombat = recordCombat;
    std::string error;
    ASSERT_TRUE(platform::runScriptText(scriptWithoutShots(BATTLE_ROAD_SCRIPT), error)) << error;
    app().run();
    const MainHero& hero = MainHero::instance();
    ASSERT_EQ(hero.className(), "Sorceress");
    ASSERT_EQ(s_enemies.size(), 1u) << "one battle";
    EXPECT_EQ(s_enemies[0]->squadCount(), 0) << "the band is beaten";
    const int startGold = 4000;
    EXPECT_EQ(hero.gold(), startGold + spoilsOf(kBand));
    EXPECT_EQ(hero.spells()->count("FireballSpell"), 1) << "one of the two fireballs spent";
    EXPECT_EQ(hero.spells()->count("LightningSpell"), 1);
    EXPECT_EQ(hero.spells()->count("FreezeSpell"), 1);
    EXPECT_EQ(hero.army()->squadCount(), 3) << hero.army()->toText();
    const Location& vaelmark = *World::instance().location(0);
    for (int i = 0; i < vaelmark.objectCount(); ++i) {
        if (auto* army = dynamic_cast<EnemyArmy*>(vaelmark.object(i).get())) {
            EXPECT_NE(army->army(), s_enemies[0]) << "the beaten band left the map";
        }
    }
    EXPECT_EQ(hero.position(), (Point{14, 27}));
}

// The same script played by the built program: it ends cleanly and leaves its pictures in the build
// folder when it is known.
TEST_F(BattleRoadTest, TheBuiltProgramPlaysTheScriptAndSavesItsScenes) {
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    testing_support::TempFolder scratch;
    fs::path shots = dir ? fs::path(dir) : scratch.path();
    std::vector<std::string> names;
    std::istringstream lines(scriptText());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shot ", 0) == 0)
            names.push_back(line.substr(5));
    ASSERT_EQ(names.size(), 9u);
    for (const std::string& name : names)
        fs::remove(shots / name);
    fs::path root = device.path() / "root";
    std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                          root.string() + "' --script '" + BATTLE_ROAD_SCRIPT + "' 2>&1";
    auto result = testing_support::runChild({"/bin/sh", "-c", command});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
    for (const std::string& name : names)
        EXPECT_TRUE(fs::exists(shots / name)) << name;
}

} // namespace
