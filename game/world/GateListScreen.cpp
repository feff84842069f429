// The gate lists' screens.
#include "game/world/GateListScreen.h"

#include "engine/gui/GuiManager.h"
#include "game/world/CastleGateList.h"
#include "game/world/TownGateList.h"

// Opening a gate list goes through switchScreen with one of two static screens. The shared
// createForm asks the subclass for its kind of list through newListForm, then loads the same
// "TownsList" layout into it, so the kinds differ only in form class.
CountedRef<Widget> GateListScreen::createForm() {
    CountedRef<TownsListForm> form = newListForm();
    form->load("TownsList");
    return form;
}

CountedRef<TownsListForm> TownGateScreen::newListForm() const {
    return makeRef<TownGateList>();
}

CountedRef<TownsListForm> CastleGateScreen::newListForm() const {
    return makeRef<CastleGateList>();
}

TownGateScreen& townGateScreen() {
    static TownGateScreen screen;
    return screen;
}

CastleGateScreen& castleGateScreen() {
    static CastleGateScreen screen;
    return screen;
}

void showTownGateList() {
    switchScreen(&townGateScreen());
}

void showCastleGateList() {
    switchScreen(&castleGateScreen());
}
