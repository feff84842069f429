// Calls from the world into screens that the libraries above it build. Each library sets its seam at
// start-up; until then a call does nothing (tests set the seams to record the calls).
#pragma once

#include "engine/core/CountedRef.h"

class Army;
class CastleObj;
class Screen;

struct WorldSeams {
    // The overview map of the hero's continent as a pop-up on the current game form; false shows the
    // cells the hero has not explored too.
    void (*showOverviewMap)(bool hideUnexplored) = nullptr;
    // The adventure screen, to which the site screens return.
    Screen* (*adventureScreen)() = nullptr;
    // The siege of the castle: a battle against its garrison on the castle's walls, which returns to
    // the screen that was active before.
    void (*startSiege)(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison) = nullptr;
};

// The seams, for the libraries that set them and for tests that put them back.
WorldSeams& worldSeams();

// The seam's overview map; nothing while none is set.
void showOverviewMap(bool hideUnexplored);
// The seam's adventure screen, or null while none is set.
Screen* adventureScreen();
// The seam's siege; false, and nothing happens, while none is set.
bool startSiege(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison);
