// One frame of a battle on the default data set: the "Tactics" form with its backdrop and buttons,
// the full field of tiles and obstacles, ten squads with their sprites and counts, a frozen squad
// and a strike's effect, drawn whole as every frame is; against a memcpy of the display memory in
// the same run. Run from the repository root, or give the device root in ORVANE_DEVICE (default
// build/device).
#include "bench/DeviceData.h"
#include "bench/DisplayRatio.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/RleSprite.h"
#include "game/combat/BattleForm.h"
#include "game/combat/TacticsMap.h"
#include "game/world/MainHero.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"
#include "platform/Crt.h"

namespace {

// A battle of five squads a side on a field with obstacles, its first squads' strike showing.
class DeviceBattle {
public:
    DeviceBattle() : m_renderer(Size{240, 320}, 16) {
        bench::openDefaultData();
        setMirrorDrawMode(kDrawMirrorRows);
        registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
        registerFont("Small", "Fonts\\small.fnm", FontRole::Other);
        loadFonts();
        loadAnimations();
        loadArmyDefs();
        TacticsMap::loadTiles();
        setLeadershipProvider([]() -> std::int64_t { return 1000000; });
        MainHero::instance().parseArmy("Knights:30,Archers:120,Cavalry:45,Pikemen:80,Militia:200");
        CountedRef<Army> enemy = makeRef<Army>();
        enemy->parse("Bloodlords:6,Gravereapers:25,Hollowshades:40,Rattlebones:150,Stonebacks:12");
        crt::srand(40000); // a layout of eight obstacles
        form = makeRef<BattleForm>();
        form->load("Tactics");
        form->initBattle(enemy);
        form->squadDef(enemy->squad(2).get()).frozen = true;
        form->addStrike("Strike", form->squadDef(enemy->squad(0).get()).cell);
    }

    CountedRef<BattleForm> form;

private:
    OffscreenRenderer m_renderer;
};

DeviceBattle& deviceBattle() {
    static DeviceBattle battle;
    return battle;
}

void BM_BattleFrame(benchmark::State& state) {
    DeviceBattle& battle = deviceBattle();
    for (auto _ : state) {
        renderFrame(battle.form.get());
        benchmark::ClobberMemory();
    }
}

void BM_MemcpyDisplay(benchmark::State& state) {
    bench::copyDisplayMemory(state);
}

} // namespace

BENCHMARK(BM_BattleFrame);
BENCHMARK(BM_MemcpyDisplay);

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, "one battle frame", "BM_BattleFrame", "BM_MemcpyDisplay", 10);
}
