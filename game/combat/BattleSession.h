// The battle in progress: its form, kept alive while other screens show, and the screen that was
// active before it, to which leaving the battle returns.
#pragma once

#include "engine/core/CountedRef.h"

class BattleForm;
class Screen;

struct BattleSession {
    CountedRef<BattleForm> runningForm;
    Screen* previousScreen = nullptr;
};

// The one session of the game.
BattleSession& battleSession();

// Drops the running form and makes the recorded screen active again; no screen changes when none
// was recorded.
void leaveBattle();
