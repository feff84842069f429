// Calls from the world into screens that the libraries above it build. Each library sets its seam at
// start-up; until then a call does nothing (tests set the seams to record the calls).
#pragma once

#include "engine/core/CountedRef.h"

class Army;
class CastleObj;
class Screen;
class TownMapObj;

// The battle screen a battle is fought on: the open field, or a castle's walls.
enum class BattleKind { Regular, Siege };

struct WorldSeams {
    // The overview map of the hero's continent as a pop-up on the current game form; false shows the
    // cells the hero has not explored too.
    void (*showOverviewMap)(bool hideUnexplored) = nullptr;
    // The adventure screen, to which the site screens return.
    Screen* (*adventureScreen)() = nullptr;
    // A battle against the army on the battle screen of its kind; the battle changes that army, the
    // hero's army and gold in place and returns to the screen that was active before.
    void (*startCombat)(BattleKind kind, const CountedRef<Army>& enemy) = nullptr;
    // The town screen of the town the hero walks into.
    void (*showTownScreen)(const CountedRef<TownMapObj>& town) = nullptr;
    // The screens that end the game: the days ran out at a week's end, or a search found the sceptre.
    void (*showFailScreen)() = nullptr;
    void (*showWinnerScreen)() = nullptr;
    // The siege of the castle: a battle against its garrison on the castle's walls, which returns to
    // the screen that was active before.
    void (*startSiege)(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison) = nullptr;
    // The lists of the towns and of the castles the hero has visited, where a gate spell takes him;
    // the list spends the spell once a place is chosen.
    void (*showTownGateList)() = nullptr;
    void (*showCastleGateList)() = nullptr;
    // The pop-up of the contracted villain over the current game form.
    void (*showContractInfo)() = nullptr;
};

// The seams, for the libraries that set them and for tests that put them back.
WorldSeams& worldSeams();

// The seam's overview map; nothing while none is set.
void showOverviewMap(bool hideUnexplored);
// The seam's adventure screen, or null while none is set.
Screen* adventureScreen();
// The seam's battle; false, and nothing happens, while none is set.
bool startCombat(BattleKind kind, const CountedRef<Army>& enemy);
// The seam's town screen; nothing while none is set.
void ShowTownScreen(const CountedRef<TownMapObj>& town);
// The seams' end screens; nothing while none is set.
void showGameLost();
void showGameWon();
// The seam's siege; false, and nothing happens, while none is set.
bool startSiege(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison);
// The seams' gate lists and contract information; nothing while none is set.
void openTownGateList();
void openCastleGateList();
void openContractInfo();
