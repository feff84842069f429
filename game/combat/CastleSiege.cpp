// The siege's battle form and screen.
#include "game/combat/CastleSiege.h"

#include <cassert>
#include <utility>

#include "game/combat/SiegeLayout.h"

namespace {

SiegeBattleScreen s_siegeScreen;

// A static inside the function is built on first use, so it does not depend on the order in which
// the files' static objects are set up.
CountedRef<CastleObj>& besieged() {
    static CountedRef<CastleObj> castle;
    return castle;
}

} // namespace

// Takes the place of the base form's redraw loop, so no path test is made on this layout.
void CastleSiegeBattleForm::placeObstacles() {
    placeSiegeObstacles(grid());
}

void CastleSiegeBattleForm::placeSquads(int side) {
    const CountedRef<Army>& army = armyOfSide(side);
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = army->squad(i))
            squadDef(squad.get()).cell = kSiegeStartCells[side][i];
}

void CastleSiegeBattleForm::onVictory() {
    // The common victory may release the form, and m_castle is still needed after it.
    CountedRef<CastleSiegeBattleForm> self(this);
    BattleForm::onVictory();
    m_castle->onSiegeWon();
}

WideString CastleSiegeBattleForm::victoryText() {
    return m_castle->victoryText(BattleForm::victoryText());
}

CountedRef<BattleForm> SiegeBattleScreen::newBattleForm() {
    // Only the siege question opens this screen, and it names the castle first.
    assert(besieged() && "a siege without a besieged castle");
    // Taking the castle out leaves the slot empty, so each new siege has to name its castle again.
    return makeRef<CastleSiegeBattleForm>(std::exchange(besieged(), nullptr));
}

BattleScreen& siegeBattleScreen() {
    return s_siegeScreen;
}

void setBesiegedCastle(const CountedRef<CastleObj>& castle) {
    besieged() = castle;
}

const CountedRef<CastleObj>& besiegedCastle() {
    return besieged();
}
