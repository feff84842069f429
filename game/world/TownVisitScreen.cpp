// The town screen and the seams that reach it.
#include "game/world/TownVisitScreen.h"

#include <cassert>

#include "engine/gui/GuiManager.h"
#include "game/world/GateListScreen.h"
#include "game/world/TownForm.h"
#include "game/world/WorldSeams.h"

// Opens the town screen for a given town and connects it, with the gate lists, to the world's
// seams. One screen object serves all towns: show leaves the town in m_pendingTown for the length
// of the switch, and createForm picks it up there.
TownVisitScreen& TownVisitScreen::instance() {
    static TownVisitScreen screen;
    return screen;
}

CountedRef<Widget> TownVisitScreen::createForm() {
    assert(m_pendingTown && "the town screen is built only by show");
    // The form takes its own counted reference, so it does not need the pending pointer
    // afterwards.
    CountedRef<TownForm> form = makeRef<TownForm>(CountedRef<TownMapObj>(m_pendingTown));
    form->load("Town");
    return form;
}

void TownVisitScreen::show(TownMapObj& town) {
    m_pendingTown = &town;
    switchScreen(this);
    m_pendingTown = nullptr;
}

void showTownVisitScreen(const CountedRef<TownMapObj>& town) {
    if (town)
        TownVisitScreen::instance().show(*town);
}

void registerTownScreens() {
    worldSeams().showTownScreen = showTownVisitScreen;
    worldSeams().showTownGateList = showTownGateList;
    worldSeams().showCastleGateList = showCastleGateList;
}
