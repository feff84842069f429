// The battle in progress and leaving it.
#include "game/combat/BattleSession.h"

#include <utility>

#include "engine/gui/GuiManager.h"
#include "game/combat/BattleForm.h"

BattleSession& battleSession() {
    static BattleSession session;
    return session;
}

void leaveBattle() {
    BattleSession& session = battleSession();
    // The form lives on while the battle screen or a caller running in it still holds it.
    session.runningForm.reset();
    Screen* previous = std::exchange(session.previousScreen, nullptr);
    if (previous)
        switchScreen(previous);
}
