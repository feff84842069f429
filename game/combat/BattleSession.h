// The battle in progress: its form, kept alive while other screens show, the enemy army waiting for
// the battle screen to take it, and the screen that was active before, to which leaving returns.
#pragma once

#include "engine/core/CountedRef.h"
#include "game/world/Army.h"

class BattleForm;
class Screen;

struct BattleSession {
    CountedRef<BattleForm> runningForm;
    // Given to startCombat, held until the battle screen's form takes it.
    CountedRef<Army> pendingEnemy;
    Screen* previousScreen = nullptr;
};

// The one session of the game.
BattleSession& battleSession();

// Drops the running form and makes the recorded screen active again; no screen changes when none
// was recorded.
void leaveBattle();
