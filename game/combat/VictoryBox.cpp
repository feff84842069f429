// The report of a won battle.
#include "game/combat/VictoryBox.h"

#include "game/combat/BattleSession.h"

bool VictoryBox::onButton(const NarrowString& button) {
    (void)button;
    leaveBattle();
    return true;
}
