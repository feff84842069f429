// One decision of the computer in a battle of five squads against five with obstacles: an enemy
// walker's turn with its targets, candidate cells, path grid, wave and walk back, and the step;
// against a memcpy of the display memory in the same run.
#include "bench/DisplayRatio.h"
#include "engine/core/ConfigParser.h"
#include "engine/graphics/AnimationTable.h"
#include "game/combat/BattleForm.h"
#include "game/combat/CombatController.h"
#include "game/world/MainHero.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"
#include "platform/Crt.h"

namespace {

const char* const kUnits = R"(Army {
  Sources { Vale { Color = "FF3A7D44" } }
  Units {
    Spearmen { Index = 0 Source = "Vale" SL = 1 MV = 2 Hit = 3 Dmg1 = 1 Dmg2 = 2 Pay = 2 Cost = 20 }
    Bowmen { Index = 1 Source = "Vale" SL = 2 MV = 1 Hit = 5 Dmg1 = 1 Dmg2 = 2 Pay = 4 Cost = 50 }
    Wardens { Index = 2 Source = "Vale" SL = 2 MV = 1 Hit = 10 Dmg1 = 2 Dmg2 = 3 Pay = 6 Cost = 90 }
    Mossbacks { Index = 3 Source = "Vale" SL = 2 MV = 1 Hit = 15 Dmg1 = 2 Dmg2 = 3 Pay = 8 Cost = 120 }
    Reapers { Index = 4 Source = "Vale" SL = 4 MV = 1 Hit = 20 Dmg1 = 3 Dmg2 = 6 Pay = 20 Cost = 500 }
  }
})";

// Five squads a side; the enemy's first walks toward the weakest of the hero's.
struct Battle {
    Battle() {
        RootDispatcher& root = createRootDispatcher();
        ReadBuffer text = bufferFromText(kUnits);
        parseConfig(&root, text);
        loadArmyDefs();
        resetAnimations(); // no pictures: the decision is measured, not the loading of sprites
        setLeadershipProvider([]() -> std::int64_t { return 1000000; });
        MainHero::instance().parseArmy("Spearmen:30,Bowmen:12,Wardens:6,Mossbacks:5,Reapers:3");
        CountedRef<Army> enemy = makeRef<Army>();
        enemy->parse("Wardens:10,Spearmen:20,Mossbacks:6,Bowmen:8,Reapers:2");
        crt::srand(77777); // a layout of five obstacles
        form = makeRef<BattleForm>();
        form->initBattle(enemy);
        form->startEnemyTurn();
        walker = form->currentSquad();
    }
    CountedRef<BattleForm> form;
    CountedRef<Squad> walker;
};

void BM_WalkingDecision(benchmark::State& state) {
    static Battle battle;
    CombatController& controller = battle.form->enemyController();
    SquadDef& walker = battle.form->squadDef(battle.walker.get());
    for (auto _ : state) {
        walker.cell = {5, 0};
        walker.movesLeft = 2;
        // The sixth call decides; the five before it only count down.
        for (int call = 0; call < 6; ++call)
            controller.takeTurn();
        benchmark::DoNotOptimize(walker.cell);
    }
    if (walker.cell == (Point{5, 0}))
        state.SkipWithError("the walker did not step");
}

void BM_MemcpyDisplay(benchmark::State& state) {
    bench::copyDisplayMemory(state);
}

} // namespace

BENCHMARK(BM_WalkingDecision);
BENCHMARK(BM_MemcpyDisplay);

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, "one computer turn in battle (a walking decision)",
                               "BM_WalkingDecision", "BM_MemcpyDisplay", 1);
}
