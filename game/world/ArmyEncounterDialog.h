// The box of an enemy army met on the map: what the scouts see, and "Attack" or "Cancel".
#pragma once

#include "game/world/Army.h"
#include "game/world/MessageBoxForm.h"

class ArmyEncounterDialog : public MessageBoxForm {
public:
    explicit ArmyEncounterDialog(CountedRef<Army> enemy) : m_enemy(std::move(enemy)) {}

    // "Attack" starts the battle (the screen changes, the box goes with its form); until a battle
    // can start, and for any other button, the box closes.
    bool onButton(const NarrowString& button) override;

    const CountedRef<Army>& enemy() const { return m_enemy; }

private:
    CountedRef<Army> m_enemy;
};
