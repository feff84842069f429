// Installing the screens of play.
#include "game/shell/PlayViews.h"

#include "game/combat/BattleOpenings.h"
#include "game/shell/ArmyView.h"
#include "game/shell/HeroInfoScreen.h"
#include "game/shell/OverviewMap.h"
#include "game/world/GameForm.h"

namespace {

template <typename T> CountedRef<Widget> make() {
    return makeRef<T>();
}

} // namespace

void registerPlayViews() {
    setGameWidgetMaker("ImageX", make<ImageX>);
    setGameWidgetMaker("Map", make<OverviewMapWidget>);
    registerOverviewMap();
    // A battle's tactics menu and its "V" open the army view and the hero's screen, back to the battle.
    battleOpenings().showArmyScreen = showArmyScreen;
    battleOpenings().showHeroInfoScreen = showHeroInfoScreen;
}
