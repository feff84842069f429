// The battle form's questions about squads and cells: who stands where, who may act, the path grid.
#include "game/combat/BattleForm.h"

// The entries stand in the armies' order, the hero's first. A squad that has left its army keeps its
// entry and its last cell, so one found on the cell must still be in its army.
CountedRef<Squad> BattleForm::squadAt(Point cell, int sideMask) const {
    for (const SquadEntry& entry : m_squads)
        if (entry.def.cell == cell && (sideMask & (1 << entry.side)) &&
            armyOfSide(entry.side)->indexOf(entry.squad.get()) >= 0)
            return entry.squad;
    return nullptr;
}

CountedRef<Squad> BattleForm::targetAt(Point cell) const {
    if (CountedRef<Squad> enemy = squadAt(cell, kEnemySideMask))
        return enemy;
    CountedRef<Squad> own = squadAt(cell, kHeroSideMask);
    return own && own->isOutOfControl() ? own : nullptr;
}

bool BattleForm::isRogue(const Squad* squad) const {
    return squad && squad->isOutOfControl() && sideOf(squad) == kHeroSide;
}

bool BattleForm::canAct(const Squad* squad, bool strict) const {
    if (!squad || squad->count() <= 0)
        return false;
    const SquadDef& def = squadDef(squad);
    return def.movesLeft > 0 || (!strict && def.parkedMoves > 0);
}

bool BattleForm::canStillFly(const Squad& squad) const {
    return squad.unit().hasFlag(kUnitFly) && !squadDef(&squad).flown;
}

PathGrid BattleForm::obstacleGrid() const {
    PathGrid grid(TacticsGrid::kColumns, TacticsGrid::kRows);
    for (int row = 0; row < TacticsGrid::kRows; ++row)
        for (int column = 0; column < TacticsGrid::kColumns; ++column)
            grid.set({column, row}, !m_grid->isEmpty({column, row}));
    return grid;
}

PathGrid BattleForm::fillPathGrid() const {
    PathGrid grid = obstacleGrid();
    for (const CountedRef<Squad>& squad : allSquads())
        grid.set(squadDef(squad.get()).cell, true);
    return grid;
}
