// The computer sides of a battle: the enemy's squads and the hero's squads that are out of control,
// one decision per call after a short wait: pass when frozen, shoot, fly beside a target and strike
// it, strike a neighbour, walk one cell toward the weakest target it can reach, or skip.
#pragma once

#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "game/combat/PathGrid.h"
#include "game/world/Squad.h"

class BattleForm;

// The side a controller plays, in one place: whose squads it goes for, whose neighbours it strikes
// and how its steps count (the computer's steps make side 1 the squad's own side).
struct ControlledSide {
    int targetSide = 0;
    int adjacentMask = 1;
    bool computerSteps = true;
};

// The enemy's side: it goes for the hero's squads.
constexpr ControlledSide kEnemyControlledSide{0, 1, true};

// Calls before a decision: the sixth call decides, about one second at 166 ms a tick.
constexpr int kControllerWait = 5;

class CombatController : public RefObject {
public:
    explicit CombatController(BattleForm& form, ControlledSide side = kEnemyControlledSide);

    virtual void onBattleStart() {}
    // One call of the battle's tick for its current squad.
    virtual void takeTurn();
    // The squads it may go for, into the target list (emptied first).
    virtual void collectTargets();
    // Those of them that still have shots.
    virtual void collectShotTargets();
    // The sides whose squads on a neighbouring cell it strikes.
    virtual int sideMask() const { return m_side.adjacentMask; }

    const std::vector<CountedRef<Squad>>& targets() const { return m_targets; }
    const CountedRef<Squad>& rememberedTarget() const { return m_remembered; }

protected:
    BattleForm& form() const { return *m_form; }
    std::vector<CountedRef<Squad>>& targetList() { return m_targets; }

private:
    void decide(const CountedRef<Squad>& squad);
    void shootingTurn(const CountedRef<Squad>& squad);
    void flyingTurn(const CountedRef<Squad>& squad);
    void walkingTurn(const CountedRef<Squad>& squad);
    // Strikes the weakest squad beside it; false when there is none.
    bool strikeNeighbour(const CountedRef<Squad>& squad);
    // One step along a shortest path toward the weakest target it can reach; false when none.
    bool walkTowardTargets(const CountedRef<Squad>& squad);
    // The candidate cell the wave reached first, or none when it reached no candidate.
    bool nearestCandidate(const PathGrid& grid, Point& cell) const;
    // A SpellShoot unit's shots miss what Unspell guards.
    void dropUnspelled(const Squad& shooter);
    // The remembered target still stands, in an army, beside the squad.
    bool rememberedBeside(const Squad& squad) const;

    BattleForm* m_form;
    ControlledSide m_side;
    int m_wait = 0;
    std::vector<Point> m_cells;
    CountedRef<Squad> m_remembered;
    std::vector<CountedRef<Squad>> m_targets;
};

// The hero's out-of-control squads: they strike whoever stands beside them and go for the enemy
// first, then for their own comrades.
class RogueController : public CombatController {
public:
    explicit RogueController(BattleForm& form) : CombatController(form) {}

    void collectTargets() override;
    int sideMask() const override;
};

// Weakest first: by count x Hit (unscaled), ascending; equal totals keep their order.
void orderWeakestFirst(std::vector<CountedRef<Squad>>& squads);
// The open, free neighbours of a target, for step directions 7 down to 0.
void collectCandidateCells(const BattleForm& form, const Squad& target, std::vector<Point>& cells);
