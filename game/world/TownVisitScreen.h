// The town screen: the one screen of every town the hero walks into; and the world's seams set to
// the town screen and to the gate lists.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/TownMapObj.h"

class TownVisitScreen : public Screen {
public:
    // Built on first use; lives until exit.
    static TownVisitScreen& instance();

    // A TownForm of the pending town, loaded from the form "Town".
    CountedRef<Widget> createForm() override;
    // The town is pending only while the screen is made the active one, which builds its form.
    void show(TownMapObj& town);

private:
    TownVisitScreen() = default;

    TownMapObj* m_pendingTown = nullptr;
};

// The town's screen, as the town's visit opens it.
void showTownVisitScreen(const CountedRef<TownMapObj>& town);

// Sets the world's seams that lead to the town screen and to the gate lists.
void registerTownScreens();
