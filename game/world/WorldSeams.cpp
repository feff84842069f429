// The world's seams to the screens above it.
#include "game/world/WorldSeams.h"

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

void showGameLost() {
    if (worldSeams().showFailScreen)
        worldSeams().showFailScreen();
}

void showGameWon() {
    if (worldSeams().showWinnerScreen)
        worldSeams().showWinnerScreen();
}
