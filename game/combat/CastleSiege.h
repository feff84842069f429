// Castle sieges: the battle form on a castle's walls, with the castle's pieces and the fixed cells of
// both sides, whose victory takes the castle; the siege's battle screen and the castle it besieges.
#pragma once

#include "game/combat/BattleForm.h"
#include "game/combat/BattleScreen.h"
#include "game/world/CastleObj.h"

class CastleSiegeBattleForm : public BattleForm {
public:
    explicit CastleSiegeBattleForm(const CountedRef<CastleObj>& castle) : m_castle(castle) {}

    // The castle's pieces as the tactics map places them.
    void placeObstacles() override;
    // The besiegers below the walls, the garrison behind them.
    void placeSquads(int side) override;
    // The common victory, then the castle's owner answers it and the castle is the player's.
    void onVictory() override;
    // The common report as the castle's owner tells it (a villain's capture or escape).
    WideString victoryText() override;

    const CountedRef<CastleObj>& castle() const { return m_castle; }

private:
    CountedRef<CastleObj> m_castle;
};

class SiegeBattleScreen : public BattleScreen {
public:
    // A siege form for the besieged castle, which is taken over; there must be one.
    CountedRef<BattleForm> newBattleForm() override;
};

// The siege's battle screen, a static object that lives until exit.
BattleScreen& siegeBattleScreen();

// The castle the next siege form besieges (null for none); the siege question sets it before
// startCombat with the siege's screen.
void setBesiegedCastle(const CountedRef<CastleObj>& castle);
const CountedRef<CastleObj>& besiegedCastle();
