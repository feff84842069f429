// The battle form's questions about squads and cells: who stands where, who may act, the path grid.
#include "game/combat/BattleForm.h"

CountedRef<Squad> BattleForm::squadAt(Point cell, int sideMask) const {
    for (int side : {kHeroSide, kEnemySide}) {
        if (!(sideMask & (1 << side)))
            continue;
        for (int i = 0; i < Army::kSlots; ++i) {
            CountedRef<Squad> squad = armyOfSide(side)->squad(i);
            if (squad && squadDef(squad.get()).cell == cell)
                return squad;
        }
    }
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
