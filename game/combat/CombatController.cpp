// The computer sides: one decision per call for the battle's current squad.
#include "game/combat/CombatController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/LanguageTable.h"
#include "engine/core/Random.h"
#include "game/combat/BattleForm.h"
#include "game/combat/StepDirection.h"
#include "game/world/MapGrid.h"
#include "game/world/TextFormat.h"

namespace {

// May lie outside the grid; no bounds are tested here.
Point neighbour(Point cell, int direction) {
    Point step = stepDirection(direction);
    return {cell.x + step.x, cell.y + step.y};
}

} // namespace

// Strength is count times hit points: 10 units of 3 (30) come before 4 units of 10 (40). Equal
// squads keep their order, and the 64-bit product cannot overflow.
void orderWeakestFirst(std::vector<CountedRef<Squad>>& squads) {
    std::stable_sort(
        squads.begin(), squads.end(), [](const CountedRef<Squad>& a, const CountedRef<Squad>& b) {
            return std::int64_t(a->count()) * a->unit().hit < std::int64_t(b->count()) * b->unit().hit;
        });
}

// Collects the free cells around the target, replacing what cells held. The directions run from
// the highest down, and that order decides between equally near cells in nearestCandidate.
void collectCandidateCells(const BattleForm& form, const Squad& target, std::vector<Point>& cells) {
    cells.clear();
    Point centre = form.squadDef(&target).cell;
    for (int direction = kNoStep - 1; direction >= 0; --direction) {
        Point cell = neighbour(centre, direction);
        if (form.grid().isEmpty(cell) && !form.squadAt(cell, kBothSidesMask))
            cells.push_back(cell);
    }
}

CombatController::CombatController(BattleForm& form, ControlledSide side) : m_form(&form), m_side(side) {}

// Spreads the decisions over several calls. The first call only loads the wait, and the call that
// takes it from 1 to 0 decides; with a wait of 3 that is the fourth call.
void CombatController::takeTurn() {
    if (form().armyOfSide(kHeroSide)->squadCount() == 0)
        return;
    if (m_wait == 0) {
        m_wait = kControllerWait;
        return;
    }
    if (m_wait-- != 1)
        return;
    // An attack can end the battle and release the form that owns this controller.
    CountedRef<CombatController> self(this);
    if (CountedRef<Squad> squad = form().currentSquad())
        decide(squad);
}

void CombatController::collectTargets() {
    m_targets.clear();
    const CountedRef<Army>& army = form().armyOfSide(m_side.targetSide);
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = army->squad(i))
            m_targets.push_back(squad);
}

// Narrows the targets to squads that still have shots, so a shooter goes for other shooters first.
void CombatController::collectShotTargets() {
    collectTargets();
    std::erase_if(m_targets,
                  [this](const CountedRef<Squad>& t) { return form().squadDef(t.get()).shotsLeft <= 0; });
}

void CombatController::decide(const CountedRef<Squad>& squad) {
    SquadDef& def = form().squadDef(squad.get());
    if (def.frozen) {
        // With no moves left, canAct does not bring the frozen squad up again this round.
        def.movesLeft = 0;
        WideString text = translate("<UNIT> are frozen");
        replacePlaceholder(text, u"<UNIT>", squad->name());
        form().setStatus(text);
        form().startDelay(true);
    } else if (form().canShoot(*squad)) {
        shootingTurn(squad);
    } else if (squad->unit().hasFlag(kUnitFly)) {
        flyingTurn(squad);
    } else {
        walkingTurn(squad);
    }
}

void CombatController::dropUnspelled(const Squad& shooter) {
    if (shooter.unit().hasFlag(kUnitSpellShoot))
        std::erase_if(m_targets, [](const CountedRef<Squad>& t) { return t->unit().hasFlag(kUnitUnspell); });
}

void CombatController::shootingTurn(const CountedRef<Squad>& squad) {
    collectShotTargets();
    dropUnspelled(*squad);
    // Without a shooter among the targets any squad will do, and if the filter empties that list
    // as well, the squad walks instead.
    if (m_targets.empty()) {
        collectTargets();
        dropUnspelled(*squad);
        if (m_targets.empty()) {
            walkingTurn(squad);
            return;
        }
    }
    orderWeakestFirst(m_targets);
    CountedRef<Squad> target = m_targets.front();
    m_targets.clear();
    form().attack(AttackRecord(squad, target), true);
}

// The remembered squad may have left its army since the flight, which sideOf reports as -1. A
// distance of 1 includes the diagonals: (2,2) and (3,3) are neighbours.
bool CombatController::rememberedBeside(const Squad& squad) const {
    return m_remembered && form().sideOf(m_remembered.get()) >= 0 &&
           chebyshevDistance(form().squadDef(&squad).cell, form().squadDef(m_remembered.get()).cell) == 1;
}

// A flight takes two decisions: the first flies to a cell beside a target and remembers that
// target, the second finds flown set and strikes it.
void CombatController::flyingTurn(const CountedRef<Squad>& squad) {
    if (form().squadDef(squad.get()).flown) {
        // The second call after a flight strikes; a squad flown by the player, or one whose
        // target is gone, walks instead.
        bool strike = rememberedBeside(*squad);
        CountedRef<Squad> target = std::move(m_remembered);
        m_remembered.reset();
        if (strike)
            form().attack(AttackRecord(squad, target), false);
        else
            walkingTurn(squad);
        return;
    }
    collectTargets();
    Point cell = form().squadDef(squad.get()).cell;
    // Only the first target in the list is tested for standing beside the squad, and it is struck
    // without using up the flight.
    if (!m_targets.empty() && chebyshevDistance(cell, form().squadDef(m_targets.front().get()).cell) == 1) {
        m_remembered = m_targets.front();
        form().attack(AttackRecord(squad, m_remembered), false);
        return;
    }
    m_cells.clear();
    // Settles for the first target that has a free cell beside it, in list order and not by
    // strength.
    for (const CountedRef<Squad>& target : m_targets) {
        collectCandidateCells(form(), *target, m_cells);
        if (!m_cells.empty()) {
            m_remembered = target;
            break;
        }
    }
    // Reached with no targets at all or with all of them hemmed in, since m_cells was cleared
    // before the loop.
    if (m_cells.empty()) {
        form().skipSquad(squad);
        m_remembered.reset();
        return;
    }
    int choice = randomInt(static_cast<int>(m_cells.size()));
    form().flySquad(squad, m_cells[static_cast<size_t>(choice)]);
}

// Strikes a neighbour if there is one, else takes a single step; further steps come with later
// decisions. A squad with neither a neighbour nor moves only starts the delay that ends its turn.
void CombatController::walkingTurn(const CountedRef<Squad>& squad) {
    if (strikeNeighbour(squad))
        return;
    if (form().squadDef(squad.get()).movesLeft > 0) {
        if (!walkTowardTargets(squad))
            form().skipSquad(squad);
        return;
    }
    form().startDelay(true);
}

bool CombatController::strikeNeighbour(const CountedRef<Squad>& squad) {
    m_targets.clear();
    Point cell = form().squadDef(squad.get()).cell;
    for (int direction = kNoStep - 1; direction >= 0; --direction)
        if (CountedRef<Squad> other = form().squadAt(neighbour(cell, direction), sideMask()))
            m_targets.push_back(other);
    if (m_targets.empty())
        return false;
    orderWeakestFirst(m_targets);
    CountedRef<Squad> target = m_targets.front();
    m_targets.clear();
    form().attack(AttackRecord(squad, target), false);
    return true;
}

// Tries the targets from the weakest up and steps towards the first one with a reachable cell
// beside it. The way is worked out afresh for each step, as squads may have moved or fallen in
// between.
bool CombatController::walkTowardTargets(const CountedRef<Squad>& squad) {
    collectTargets();
    orderWeakestFirst(m_targets);
    std::vector<CountedRef<Squad>> targets;
    targets.swap(m_targets);
    Point start = form().squadDef(squad.get()).cell;
    for (const CountedRef<Squad>& target : targets) {
        collectCandidateCells(form(), *target, m_cells);
        if (m_cells.empty())
            continue;
        // The target's own cell is blocked, so the wave covers every cell the squad can reach.
        PathGrid grid = form().fillPathGrid();
        grid.wave(start, form().squadDef(target.get()).cell);
        Point goal;
        if (!nearestCandidate(grid, goal))
            continue;
        if (CountedRef<PathSteps> path = grid.trace(goal)) {
            // Only the first step of the path is taken.
            form().stepSquad(squad, path->code(0), m_side.computerSteps);
            return true;
        }
    }
    return false;
}

// Picks the candidate with the smallest positive distance; on a tie the earlier one stays, so
// distances 4, 2, 2 give the second. When false is returned, cell is left as it was.
bool CombatController::nearestCandidate(const PathGrid& grid, Point& cell) const {
    int best = 256;
    for (Point candidate : m_cells) {
        int distance = grid.at(candidate);
        if (distance > 0 && distance < best) {
            best = distance;
            cell = candidate;
        }
    }
    return best < 256;
}

// A squad out of control takes everybody but itself as a target. The enemy's squads are listed
// first, so a flight, which goes by list order, tries them before the hero's.
void RogueController::collectTargets() {
    std::vector<CountedRef<Squad>>& targets = targetList();
    targets.clear();
    const CountedRef<Squad>& self = form().currentSquad();
    for (int side : {kEnemySide, kHeroSide})
        for (int i = 0; i < Army::kSlots; ++i) {
            CountedRef<Squad> squad = form().armyOfSide(side)->squad(i);
            if (squad && squad.get() != self.get())
                targets.push_back(squad);
        }
}

// Lets strikeNeighbour hit squads of either side.
int RogueController::sideMask() const {
    return kBothSidesMask;
}
