// The encounter box of an enemy army.
#include "game/world/ArmyEncounterDialog.h"

#include "game/world/WorldSeams.h"

bool ArmyEncounterDialog::onButton(const NarrowString& button) {
    return button == "Attack" && startCombat(BattleKind::Regular, m_enemy);
}
