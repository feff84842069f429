// The world's seams to the screens above it.
#include "game/world/WorldSeams.h"

// Passes calls from the world on to screens through one shared table of function pointers. The
// table is a local static, so it is built at the first call, whichever library's start-up code
// asks first. Each wrapper reads its pointer anew at every call, so a seam that is set or put back
// later counts from the next call on.
WorldSeams& worldSeams() {
    static WorldSeams seams;
    return seams;
}

void showOverviewMap(bool hideUnexplored) {
    if (worldSeams().showOverviewMap)
        worldSeams().showOverviewMap(hideUnexplored);
}

Screen* adventureScreen() {
    return worldSeams().adventureScreen ? worldSeams().adventureScreen() : nullptr;
}

// The result tells whether the battle was handed over, not how it ended.
bool startCombat(BattleKind kind, const CountedRef<Army>& enemy) {
    if (!worldSeams().startCombat)
        return false;
    worldSeams().startCombat(kind, enemy);
    return true;
}

void ShowTownScreen(const CountedRef<TownMapObj>& town) {
    if (worldSeams().showTownScreen)
        worldSeams().showTownScreen(town);
}

void showGameLost() {
    if (worldSeams().showFailScreen)
        worldSeams().showFailScreen();
}

void showGameWon() {
    if (worldSeams().showWinnerScreen)
        worldSeams().showWinnerScreen();
}

// As with startCombat, true means that a seam took the call, not that the castle fell.
bool startSiege(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison) {
    if (!worldSeams().startSiege)
        return false;
    worldSeams().startSiege(castle, garrison);
    return true;
}

void openTownGateList() {
    if (worldSeams().showTownGateList)
        worldSeams().showTownGateList();
}

void openCastleGateList() {
    if (worldSeams().showCastleGateList)
        worldSeams().showCastleGateList();
}

void openContractInfo() {
    if (worldSeams().showContractInfo)
        worldSeams().showContractInfo();
}
