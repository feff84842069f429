// The battle form's set-up: squads and their records, obstacles, starting cells, rounds and turns.
#include "game/combat/BattleForm.h"

#include "engine/core/FatalError.h"
#include "engine/core/Random.h"
#include "engine/graphics/RleSprite.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatController.h"
#include "game/world/MainHero.h"

namespace {

// The corners a regular layout must join: the hero's top-left cell and the enemy's side.
constexpr Point kLayoutFrom{0, 0};
// Obstacles are drawn in columns 1 to 4, so column 4 is the last one a layout can block; the
// enemy's own squads start one column further on.
constexpr Point kLayoutTo{4, 4};

// The squad in the lowest filled slot, or null for an army without squads. A round and the enemy's
// turn both open with it.
CountedRef<Squad> firstSquad(const Army& army) {
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = army.squad(i))
            return squad;
    return nullptr;
}

} // namespace

// m_enemy starts as an empty army rather than null, so armyOfSide and sideOf can be asked before
// initBattle. The controllers point back at this form without owning it, so the form does not keep
// itself alive through them.
BattleForm::BattleForm()
    : m_enemy(makeRef<Army>()), m_grid(makeRef<TacticsGrid>()),
      m_enemyController(makeRef<CombatController>(*this)),
      m_rogueController(makeRef<RogueController>(*this)) {}

BattleForm::~BattleForm() = default;

// The order matters: placing squads and starting the round both look squads up through squadDef,
// which is fatal for a squad without a record, so addSquadDefs must have run for both sides first.
// Obstacles and squads go through the virtual placeObstacles and placeSquads, where a siege puts
// its own layout.
void BattleForm::initBattle(const CountedRef<Army>& enemy) {
    m_finished = false;
    m_squads.clear();
    // Both armies together fill at most this many records, so the vector does not move while the
    // set-up adds them.
    m_squads.reserve(2 * Army::kSlots);
    // Must be empty before the first selectSquad, which looks up the record of the squad it
    // leaves; one from an earlier battle has no record any more.
    m_current.reset();
    // A missing enemy becomes an empty army, since the rest of the form uses m_enemy without a
    // null test.
    m_enemy = enemy ? enemy : makeRef<Army>();
    m_kills = KillCounters();
    CountedRef<Squad> firstMet;
    addSquadDefs(kHeroSide, firstMet);
    addSquadDefs(kEnemySide, firstMet);
    placeObstacles();
    placeSquads(kHeroSide);
    placeSquads(kEnemySide);
    m_enemyController->onBattleStart();
    startRound();
    selectSquad(firstMet);
}

// Makes one record for each filled slot, in slot order. firstMet is written only while it is null,
// so with the hero's side added first it ends as the hero's first squad, and as an enemy only if
// the hero has none. Moves and cells are left for startRound and placeSquads.
void BattleForm::addSquadDefs(int side, CountedRef<Squad>& firstMet) {
    const CountedRef<Army>& army = armyOfSide(side);
    for (int i = 0; i < Army::kSlots; ++i) {
        CountedRef<Squad> squad = army->squad(i);
        if (!squad)
            continue;
        SquadDef def;
        def.sprite = squad->unit().createAnimation();
        // The enemy faces the hero's side.
        if (side == kEnemySide && def.sprite)
            def.sprite->setDrawMode(mirrorDrawMode());
        // Set once per battle: startRound refills the moves but not the shots.
        def.shotsLeft = squad->unit().shoot;
        // The ceiling up to which resurrect may bring the squad back; clone raises it.
        def.initialCount = squad->count();
        m_squads.push_back(SquadEntry{squad, def, side});
        if (!firstMet)
            firstMet = squad;
    }
}

// Throws away whole layouts until one passes the path test, rather than repairing a bad one.
void BattleForm::placeObstacles() {
    while (!placeRandomObstacles()) {
    }
}

// One random layout; true when the two sides can meet on it. Columns 0 and 5 stay open.
bool BattleForm::placeRandomObstacles() {
    // Clears the tiles of a rejected attempt, which would otherwise pile up from one try to the
    // next.
    m_grid->fill(0);
    // From 0 to 9 draws. A cell drawn twice just takes the later tile, so the field may show fewer
    // obstacles than count.
    int count = randomInt(10);
    for (int i = 0; i < count; ++i) {
        // Each draw in its own statement: the order of the draws is part of a seed's battle.
        int column = randomInt(4) + 1;
        int row = randomInt(5);
        int tile = randomObstacleTile();
        m_grid->set({column, row}, tile);
    }
    PathGrid ground = obstacleGrid();
    return ground.wave(kLayoutFrom, kLayoutTo);
}

// The slot number becomes the row: the hero's slot 2 starts at column 0, row 2, and the enemy's
// slot 2 faces it in the last column. Random obstacles stay out of both columns, so no start cell
// is blocked.
void BattleForm::placeSquads(int side) {
    const CountedRef<Army>& army = armyOfSide(side);
    int column = side == kHeroSide ? 0 : TacticsGrid::kColumns - 1;
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = army->squad(i))
            squadDef(squad.get()).cell = {column, i};
}

void BattleForm::startRound() {
    m_targeting = kTargetNone;
    m_spellCast = false;
    // Must be cleared before selectSquad below: showSquadStatus asks isBusy and offers no buttons
    // while the enemy is to move.
    m_enemyToMove = false;
    for (const CountedRef<Squad>& squad : allSquads()) {
        SquadDef& def = squadDef(squad.get());
        def.movesLeft = squad->unit().mv;
        def.parkedMoves = 0;
        // A freeze therefore lasts until the next round starts. The enemy moves after the hero, so
        // one cast in the hero's turn still costs the squad its coming turn.
        def.flown = def.retaliated = def.frozen = false;
        // Units without this flag carry their remainder of damage over into the next round.
        if (squad->unit().hasFlag(kUnitHitsRegenerate))
            def.remainder = 0;
    }
    CountedRef<Squad> first = firstSquad(*armyOfSide(kHeroSide));
    // Falls back on the enemy's first squad when the hero's army is empty, and on null when both
    // are.
    selectSquad(first ? first : firstSquad(*m_enemy));
    showButton("Turn", true);
}

void BattleForm::startEnemyTurn() {
    // The enemy moves before its squad's status shows: it offers no buttons to the player.
    m_enemyToMove = true;
    selectSquad(firstSquad(*m_enemy));
    showButton("Turn", false);
}

void BattleForm::onLoaded() {
    // The form file may lack a widget; a child that is not found is passed over here and in
    // showButton.
    if (CountedRef<Widget> spells = findChild("Spells"))
        spells->enable(MainHero::instance().canUseSpells());
    showButton("Fly", false);
    showButton("Shoot", false);
}

// The field must be caught before the base class sees the type, because only here does it get this
// form passed to it.
CountedRef<Widget> BattleForm::createWidget(const NarrowString& type) {
    if (type == "BattleField")
        return makeRef<BattleField>(*this);
    return GameForm::createWidget(type);
}

// The hero's army is the hero's own object and not a copy, so losses in battle stay with the hero
// afterwards. Every side other than kHeroSide gives the enemy's army.
const CountedRef<Army>& BattleForm::armyOfSide(int side) const {
    return side == kHeroSide ? MainHero::instance().army() : m_enemy;
}

// Asks the armies and not the records, so a squad removed from its army gives -1 although squadDef
// still finds it.
int BattleForm::sideOf(const Squad* squad) const {
    if (!squad)
        return -1;
    if (armyOfSide(kHeroSide)->indexOf(squad) >= 0)
        return kHeroSide;
    return m_enemy->indexOf(squad) >= 0 ? kEnemySide : -1;
}

// The const overload does the search; casting const away is allowed because this form is not const
// here.
SquadDef& BattleForm::squadDef(const Squad* squad) {
    return const_cast<SquadDef&>(static_cast<const BattleForm&>(*this).squadDef(squad));
}

// Finds the record by the squad's identity. Records outlive a squad's place in its army, so the
// current squad can still be looked up after it was wiped out and removed. The reference points
// into m_squads and holds only while that vector does not grow.
const SquadDef& BattleForm::squadDef(const Squad* squad) const {
    for (const SquadEntry& entry : m_squads)
        if (entry.squad.get() == squad)
            return entry.def;
    // Nothing is returned after this call, so the function relies on fatalError not coming back.
    fatalError("Not found SuqadDef for %s", squad ? squad->unit().id.c_str() : "NULL");
}

// A list of its own with counted references, the hero's squads first, so a caller can walk it
// while the armies change.
std::vector<CountedRef<Squad>> BattleForm::allSquads() const {
    std::vector<CountedRef<Squad>> squads;
    for (int side : {kHeroSide, kEnemySide})
        for (int i = 0; i < Army::kSlots; ++i)
            if (CountedRef<Squad> squad = armyOfSide(side)->squad(i))
                squads.push_back(squad);
    return squads;
}

// Null when the form has no such child or when the child is of another type.
CountedRef<BattleField> BattleForm::field() const {
    CountedRef<Widget> child = findChild("Field");
    return CountedRef<BattleField>(dynamic_cast<BattleField*>(child.get()));
}
