// Installing the screens of play.
#include "game/shell/PlayViews.h"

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
}
