// The battle form's turn loop: the tick, the delay, the order of squads, the end of the battle, moves.
#include "game/combat/BattleForm.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/RleSprite.h"
#include "game/combat/CombatController.h"
#include "game/combat/StepDirection.h"
#include "game/combat/TacticsMenu.h"
#include "game/world/TextFormat.h"

// One step of the battle. While a delay runs it is only counted down; with none running, a
// computer side gets its call, and on the player's turn nothing further happens.
void BattleForm::tick() {
    // The base tick or a turn taken below can end the battle and drop the session's reference to
    // this form.
    CountedRef<BattleForm> self(this);
    GameForm::tick();
    // Asked after the base tick, which may itself have changed the current form.
    if (GameForm::current().get() != this || m_finished)
        return;
    // The tactics menu and the question whether to give up pause the battle.
    if (!children().empty()) {
        const NarrowString& top = children().front()->name();
        if (top == kTacticsMenuName || top == kGiveUpBoxName)
            return;
    }
    // Only the current squad is animated, and it stands still while a spell waits for its target.
    if (m_current && m_targeting == kTargetNone)
        if (const CountedRef<AnimationClip>& sprite = squadDef(m_current.get()).sprite)
            sprite->advance();
    if (m_delay < 1) {
        takeComputerTurn();
        return;
    }
    if (--m_delay == 0)
        delayRunOut();
}

// The enemy's turn goes before the question of rogues. When neither applies the controller stays
// null and the player is to act.
void BattleForm::takeComputerTurn() {
    CountedRef<CombatController> controller;
    if (m_enemyToMove)
        controller = m_enemyController;
    else if (isRogue(m_current.get()))
        controller = m_rogueController;
    // The controller may end the battle and with it this form; it is held until it returns.
    if (controller)
        controller->takeTurn();
}

// What follows a delay: a waiting retaliation first, then the next squad if the delay was to end
// the turn, else the same squad's status again.
void BattleForm::delayRunOut() {
    if (!m_pendingRetaliation.isEmpty()) {
        AttackRecord record = m_pendingRetaliation;
        retaliate(record);
        m_pendingRetaliation.clear();
        // A second delay, so that the retaliation can be seen before nextSquad moves on.
        startDelay(true);
    } else if (m_advance) {
        nextSquad();
    } else {
        m_enemy->removeEmptySquads();
        if (m_current)
            showSquadStatus(*m_current);
    }
}

void BattleForm::nextSquad() {
    if (armyOfSide(kHeroSide)->squadCount() == 0 || m_enemy->squadCount() == 0) {
        m_finished = true;
        return;
    }
    const CountedRef<Army>& army = armyOfSide(m_enemyToMove ? kEnemySide : kHeroSide);
    int slot = army->indexOf(m_current.get());
    if (slot < 0) {
        m_enemyToMove = !m_enemyToMove;
        return;
    }
    // Searches from the slot after the current one and wraps round, leaving out the current squad
    // itself: from slot 1 of five it tries 2, 3, 4, 0. The strict test passes over squads whose
    // moves are parked, so a skipped squad does not come up again by itself.
    for (int n = 1; n < Army::kSlots; ++n) {
        CountedRef<Squad> squad = army->squad((slot + n) % Army::kSlots);
        if (canAct(squad.get(), true)) {
            selectSquad(squad);
            checkEnd();
            return;
        }
    }
    // True also means that checkEnd has begun a new round itself, in which case starting a turn
    // here would be one too many.
    if (checkEnd() || GameForm::current().get() != this)
        return;
    if (m_enemyToMove)
        startRound();
    else
        startEnemyTurn();
}

// Returns true when the battle has ended or a new round has begun, so a caller must not go on with
// the old turn. The hero's army is tested first: if both armies are wiped out, it is a defeat.
bool BattleForm::checkEnd() {
    CountedRef<BattleForm> self(this);
    const CountedRef<Army>& hero = armyOfSide(kHeroSide);
    m_enemy->removeEmptySquads();
    hero->removeEmptySquads();
    if (hero->squadCount() == 0) {
        m_finished = true;
        onDefeat();
        return true;
    }
    if (m_enemy->squadCount() > 0)
        return false;
    // With the enemy gone, squads of the hero that are out of control still stand in the way of a
    // victory. They go over to the enemy, and the fight goes on against them.
    bool rogues = false;
    for (int i = 0; i < Army::kSlots; ++i)
        rogues = rogues || isRogue(hero->squad(i).get());
    if (!rogues) {
        m_finished = true;
        onVictory();
        return true;
    }
    if (desertRogues()) {
        m_finished = true;
        onDefeat();
        return true;
    }
    startRound();
    m_enemyToMove = false;
    return true;
}

// Moves the hero's squads that are out of control into the enemy's army; true when the hero has
// nobody left.
bool BattleForm::desertRogues() {
    m_enemyToMove = true;
    const CountedRef<Army>& hero = armyOfSide(kHeroSide);
    // Removing a squad moves the later ones down a slot: the slots are examined again each time.
    for (int i = 0; i < Army::kSlots;) {
        // This reference keeps the squad alive between leaving one army and joining the other.
        CountedRef<Squad> squad = hero->squad(i);
        if (!squad || !squad->isOutOfControl()) {
            ++i;
            continue;
        }
        hero->removeSquad(i);
        m_enemy->add(squad);
        mirror(*squad);
        i = 0;
    }
    return hero->squadCount() == 0;
}

void BattleForm::mirror(const Squad& squad) {
    if (const CountedRef<AnimationClip>& sprite = squadDef(&squad).sprite)
        sprite->setDrawMode(mirrorDrawMode());
}

// Makes a squad the current one, or none for null. Choosing the current squad again does nothing,
// so its status line is not rewritten.
void BattleForm::selectSquad(const CountedRef<Squad>& squad) {
    if (squad.get() == m_current.get())
        return;
    // The squad left behind returns to its first frame, as tick animates only the current one and
    // it would stop in mid-movement.
    if (m_current)
        if (const CountedRef<AnimationClip>& sprite = squadDef(m_current.get()).sprite)
            sprite->setFrame(0);
    m_current = squad;
    if (!squad)
        return;
    SquadDef& def = squadDef(squad.get());
    // A skipped squad gets back the moves that skipSquad put aside.
    if (def.parkedMoves > 0) {
        def.movesLeft = def.parkedMoves;
        def.parkedMoves = 0;
    }
    showSquadStatus(*squad);
}

// Delays add up, but the last caller decides what follows: after startDelay(true) and then
// startDelay(false) the wait is twice as long and the turn stays with the same squad.
void BattleForm::startDelay(bool advance) {
    m_advance = advance;
    m_delay += kActionDelay;
}

void BattleForm::setPendingRetaliation(const AttackRecord& record) {
    m_pendingRetaliation = record;
    startDelay(true);
}

// True whenever the player is not to act: in the enemy's turn, during a delay, or while the
// current squad is out of control.
bool BattleForm::isBusy() const {
    return m_enemyToMove || m_delay > 0 || isRogue(m_current.get());
}

// Moves one cell or strikes whoever stands there. False means that nothing happened: the target is
// off the grid, an obstacle, or a squad this side may not strike.
bool BattleForm::stepSquad(const CountedRef<Squad>& squad, int direction, bool computer) {
    SquadDef& def = squadDef(squad.get());
    Point step = stepDirection(direction);
    Point target{def.cell.x + step.x, def.cell.y + step.y};
    if (!TacticsGrid::contains(target))
        return false;
    // The computer's steps are side 1's, also those of the hero's squads out of control.
    int ownMask = computer ? kEnemySideMask : kHeroSideMask;
    int opposingMask = computer ? kHeroSideMask : kEnemySideMask;
    if (CountedRef<Squad> own = squadAt(target, ownMask)) {
        // The player may strike an own squad that is out of control; any other squad of the same
        // side just blocks the way.
        if (computer || !own->isOutOfControl())
            return false;
        attack(AttackRecord(squad, own), false);
        return true;
    }
    if (!m_grid->isEmpty(target))
        return false;
    if (CountedRef<Squad> foe = squadAt(target, opposingMask)) {
        attack(AttackRecord(squad, foe), false);
        return true;
    }
    // Only a step onto a free cell gets this far. With 1 move left it drops to 0 and the turn
    // passes to the next squad at once.
    def.movesLeft -= 1;
    def.cell = target;
    if (def.movesLeft > 0)
        showSquadStatus(*squad);
    else
        nextSquad();
    requestRedraw();
    return true;
}

// Takes the cell as given, so the caller must pick a free one, as flyingTurn does. The flight is
// allowed once a round and leaves the moves untouched.
void BattleForm::flySquad(const CountedRef<Squad>& squad, Point cell) {
    if (!canStillFly(*squad))
        return;
    SquadDef& def = squadDef(squad.get());
    def.cell = cell;
    def.flown = true;
    // The line no longer offers the flight.
    showSquadStatus(*squad);
    requestRedraw();
}

void BattleForm::skipSquad(const CountedRef<Squad>& squad) {
    SquadDef& def = squadDef(squad.get());
    // Parked rather than lost: with 3 moves left the squad has 0 and 3 parked, so nextSquad passes
    // it by while cycleSquad can still return to it. startRound drops what is still parked.
    def.parkedMoves = def.movesLeft;
    def.movesLeft = 0;
    WideString text = translate("Skip <UNIT>", squad->unit().id);
    replacePlaceholder(text, u"<UNIT>", squad->name());
    setStatus(text);
    startDelay(true);
}

void BattleForm::cycleSquad(int step) {
    const CountedRef<Army>& hero = armyOfSide(kHeroSide);
    int slot = hero->indexOf(m_current.get());
    if (slot < 0)
        return;
    for (int n = 1; n < Army::kSlots; ++n) {
        // The second modulo is for backward steps, as C++ keeps the sign: from slot 0 with step -1
        // and five slots, -1 becomes 4.
        int i = ((slot + n * step) % Army::kSlots + Army::kSlots) % Army::kSlots;
        CountedRef<Squad> squad = hero->squad(i);
        if (canAct(squad.get(), false)) {
            selectSquad(squad);
            showSquadStatus(*squad);
            return;
        }
    }
}
