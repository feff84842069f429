// BattleForm: the game form on which one battle is fought between the hero's army (side 0) and an
// enemy army (side 1) on a 6 x 5 field: set-up, rounds and the order of squads, input, attacks and
// the end of the battle, with the hooks a siege form overrides.
#pragma once

#include <vector>

#include "engine/graphics/AnimationClip.h"
#include "game/combat/AttackRecord.h"
#include "game/combat/PathGrid.h"
#include "game/combat/Strike.h"
#include "game/combat/TacticsGrid.h"
#include "game/world/Army.h"
#include "game/world/GameForm.h"

class BattleField;
class CombatController;

constexpr int kHeroSide = 0;
constexpr int kEnemySide = 1;
// Side masks of squadAt: bit 1 the hero's side, bit 2 the enemy's.
constexpr int kHeroSideMask = 1;
constexpr int kEnemySideMask = 2;
constexpr int kBothSidesMask = 3;

// Ticks the battle waits after an attack, a skip, a frozen squad or a spell.
constexpr int kActionDelay = 5;

// What a tap on the field aims at while a spell or the keyboard cursor waits for a cell.
enum TargetingMode {
    kTargetNone = 0,
    kTargetOwnSquad = 1,
    kTargetEnemySquad = 2,
    kTargetAnySquad = 3,
    kTargetEmptyCell = 4,
    kTargetEnemyUndead = 5,
    // The keyboard cursor of "Fly" and "Shoot": no spell is aimed.
    kTargetCursor = 6,
};

// What the battle keeps about one squad.
struct SquadDef {
    Point cell;
    CountedRef<AnimationClip> sprite;
    int shotsLeft = 0;
    int movesLeft = 0;
    // The moves of a squad that skipped, given back when it is chosen again in the round.
    int parkedMoves = 0;
    bool flown = false;
    bool retaliated = false;
    bool frozen = false;
    int initialCount = 0;
    // Hit points of damage that did not yet kill a creature.
    int remainder = 0;
};

class BattleForm : public GameForm {
public:
    BattleForm();
    ~BattleForm() override;

    // Takes the enemy army, places obstacles and squads and starts the first round.
    void initBattle(const CountedRef<Army>& enemy);

    // The children, then the battle: the current squad's sprite, the delay and the computer sides.
    void tick() override;
    bool handleMessage(GuiMessage& message) override;
    // Esc drops the focus; left and right move it over the buttons.
    bool navigate(KeyCode key) override;
    void onLoaded() override;
    // "BattleField" is the field; every other kind is the game form's.
    CountedRef<Widget> createWidget(const NarrowString& type) override;

    // The hooks of a siege: its obstacles, its starting cells, its victory.
    virtual void placeObstacles();
    virtual void placeSquads(int side);
    virtual void onVictory();
    virtual WideString victoryText();
    virtual void onDefeat();

    // Sides and squads.
    const CountedRef<Army>& armyOfSide(int side) const;
    // 0 or 1 for a squad in one of the armies, -1 for one in neither.
    int sideOf(const Squad* squad) const;
    // Fatal "Not found SuqadDef for <unit>" for a squad the battle does not know.
    SquadDef& squadDef(const Squad* squad);
    const SquadDef& squadDef(const Squad* squad) const;
    // The first squad on the cell among the sides of the mask, side 0 first, slots 0..4.
    CountedRef<Squad> squadAt(Point cell, int sideMask) const;
    // An enemy squad on the cell, else an out-of-control squad of the hero's, else null.
    CountedRef<Squad> targetAt(Point cell) const;
    // An out-of-control squad of the hero's army: the computer plays it.
    bool isRogue(const Squad* squad) const;
    // Alive with moves left, or (not strict) with parked moves.
    bool canAct(const Squad* squad, bool strict) const;
    // A flyer that has not flown this round.
    bool canStillFly(const Squad& squad) const;
    const CountedRef<Squad>& currentSquad() const { return m_current; }
    const TacticsGrid& grid() const { return *m_grid; }
    TacticsGrid& grid() { return *m_grid; }
    // The field as the path finder sees it: obstacles and every squad's cell blocked.
    PathGrid fillPathGrid() const;

    // The turn loop.
    void startRound();
    void startEnemyTurn();
    void selectSquad(const CountedRef<Squad>& squad);
    void nextSquad();
    // True when the battle ended or went on against deserters in a new round.
    bool checkEnd();
    void startDelay(bool advance);
    void setPendingRetaliation(const AttackRecord& record);
    // Input is ignored while the enemy moves, while the delay runs and while a rogue squad acts.
    bool isBusy() const;
    bool isFinished() const { return m_finished; }
    bool enemySideToMove() const { return m_enemyToMove; }
    int delay() const { return m_delay; }

    // Moves: a step of direction 0..7, which attacks the squad on the target cell where the rules
    // allow; the computer flag makes side 1 the squad's own side.
    bool stepSquad(const CountedRef<Squad>& squad, int direction, bool computer);
    // Callers check that the cell is open and free.
    void flySquad(const CountedRef<Squad>& squad, Point cell);
    void skipSquad(const CountedRef<Squad>& squad);
    // The next (+1) or previous (-1) squad of the hero's that may still act.
    void cycleSquad(int step);

    // The status line.
    void showSquadStatus(const Squad& squad);
    // Also hides "Fly" and "Shoot".
    void setStatus(const WideString& text);
    void setStatusKey(const NarrowString& key);
    WideString statusText() const;

    // Attacks.
    bool canShoot(const Squad& squad) const;
    // The current squad's shot at the cell; false, with the reason in the status line, when refused.
    bool shoot(Point cell);
    void attack(const AttackRecord& record, bool shot);
    void retaliate(const AttackRecord& record);
    void strike(const AttackRecord& record, bool retaliation, bool shot);
    void countKills(int killed, const Squad& squad);
    const KillCounters& kills() const { return m_kills; }

    // Short-lived widgets over a cell of the field.
    void addEffect(const CountedRef<Widget>& effect, Point cell);
    void addStrike(const NarrowString& animation, Point cell);
    // The screen rectangle of a cell of the field.
    Rect cellRect(Point cell) const;

    // Aiming: a spell's or the keyboard cursor's.
    int targetingMode() const { return m_targeting; }
    void setTargetingMode(int mode) { m_targeting = mode; }
    bool spellCastThisRound() const { return m_spellCast; }
    const NarrowString& spellName() const { return m_spellName; }
    // The message "Spell": the prompt and targeting mode of the spell (id and value F).
    void beginSpell(const NarrowString& spellId, int factor);
    // Whether the cell takes the spell being aimed; a refusal may say why in the status line.
    bool spellTargetValid(Point cell);
    // False, with the reason in the status line, for a squad whose unit spells do not touch.
    bool spellAffects(const Squad& squad);
    // The effect on a valid cell; the spell book gives up one copy for it.
    void applySpell(Point cell);
    // P x F hit points of damage to the squad (none when null); the status line gets the key filled
    // with the kills and the squad's name. The battle may end here.
    void spellHits(const CountedRef<Squad>& squad, const NarrowString& key);

    // The combat spells, unless the hero cannot cast, the battle is busy or a spell was cast this
    // round.
    void openSpells();
    void openTacticsMenu();
    void showHeroInfo();

    CombatController& enemyController() { return *m_enemyController; }
    CombatController& rogueController() { return *m_rogueController; }
    CountedRef<BattleField> field() const;

protected:
    // Both armies' squads, side 0 first, slots 0..4.
    std::vector<CountedRef<Squad>> allSquads() const;

private:
    void addSquadDefs(int side, CountedRef<Squad>& firstMet);
    bool placeRandomObstacles();
    // The obstacles blocked, every other cell free.
    PathGrid obstacleGrid() const;
    // The out-of-control squads of the hero change sides; true when none is left to the hero.
    bool desertRogues();
    void takeComputerTurn();
    void delayRunOut();
    void mirror(const Squad& squad);
    // The hero's squad with the largest count x Hit, the first on ties.
    CountedRef<Squad> strongestHeroSquad() const;
    StrikeInput strikeInput(const AttackRecord& record, bool shot) const;
    void showButton(const char* name, bool on);
    bool enemyHasUndead() const;
    void teleport(Point cell);
    void clone(Point cell);
    void resurrect(Point cell);
    void freeze(Point cell);

    struct SquadEntry {
        CountedRef<Squad> squad;
        SquadDef def;
        int side;
    };

    CountedRef<Army> m_enemy;
    CountedRef<TacticsGrid> m_grid;
    CountedRef<CombatController> m_enemyController;
    CountedRef<CombatController> m_rogueController;
    // A battle has at most ten squads, looked up on every cell a decision or a draw asks about: a short
    // array searched in order is quicker than a tree.
    std::vector<SquadEntry> m_squads;
    CountedRef<Squad> m_current;
    bool m_enemyToMove = false;
    AttackRecord m_pendingRetaliation;
    int m_delay = 0;
    bool m_advance = false;
    int m_targeting = kTargetNone;
    bool m_spellCast = false;
    NarrowString m_spellName;
    int m_spellFactor = 0;
    // The squad's cell chosen in a teleport's first step.
    Point m_teleportCell;
    bool m_finished = false;
    KillCounters m_kills;
};
