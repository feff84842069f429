// The battle form's side of a combat spell: the prompt and the cells each spell takes, the effect,
// and the copy the hero's spell book gives up for it.
#include "game/combat/BattleForm.h"

#include <cstdint>

#include "engine/core/LanguageTable.h"
#include "engine/gui/PointerSink.h"
#include "game/combat/Scaling.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"

namespace {

// How one spell is aimed: mode becomes m_targeting and decides which cells spellTargetValid
// accepts, and prompt is a key that setStatusKey translates.
struct SpellAim {
    const char* id;
    int mode;
    const char* prompt;
};

// A spell without a row here is ignored by beginSpell. The ids are compared again in applySpell,
// so a new spell needs both a row and a branch there.
const SpellAim kSpellAims[] = {
    {"TeleportSpell", kTargetAnySquad, "Select army to Teleport"},
    {"CloneSpell", kTargetOwnSquad, "Select your army to Clone"},
    {"FireballSpell", kTargetEnemySquad, "Select enemy army to Fireball"},
    {"LightningSpell", kTargetEnemySquad, "Select enemy army to Lightning"},
    {"TurnUndeadSpell", kTargetEnemyUndead, "Select enemy undead army"},
    {"ResurrectSpell", kTargetOwnSquad, "Select your army to Resurrect"},
    {"FreezeSpell", kTargetEnemySquad, "Select enemy army to Freeze"},
};

// The second step of a teleport: the squad was chosen, its new cell is still to come.
constexpr char kTeleportSecondStep[] = "TeleportSpell2";

const SpellAim* aimOf(const NarrowString& id) {
    for (const SpellAim& aim : kSpellAims)
        if (id == aim.id)
            return &aim;
    return nullptr;
}

// One helper serves texts with different placeholders. Callers whose text has no <N>, such as the
// teleport's, pass 0 for n.
WideString squadText(const char* key, const Squad& squad, int n) {
    WideString text = translate(key);
    replacePlaceholderInt(text, u"<N>", n);
    replacePlaceholder(text, u"<UNIT>", squad.name());
    replacePlaceholder(text, u"<UNITS>", squad.name());
    return text;
}

int spellPower() {
    return MainHero::instance().spellPower();
}

} // namespace

// Only arms the spell: it stores the name and factor for applySpell and sets which cells may be
// picked. The copy in the spell book is not touched yet, so a spell that finds no target costs
// nothing.
void BattleForm::beginSpell(const NarrowString& spellId, int factor) {
    const SpellAim* aim = aimOf(spellId);
    if (!aim)
        return;
    m_spellName = spellId;
    m_spellFactor = factor;
    // Tested before m_targeting is set, as the player would otherwise be asked for a target that
    // does not exist. The delay leaves the message up for a while, then delayRunOut puts the
    // squad's status back.
    if (aim->mode == kTargetEnemyUndead && !enemyHasUndead()) {
        setStatusKey("No undead armies");
        startDelay(false);
        return;
    }
    m_targeting = aim->mode;
    setStatusKey(aim->prompt);
    // Without a stylus the keys aim: a cursor on the current squad.
    if (isKeyboardMode()) {
        GuiMessage aimByKeys("Spell");
        sendToChild("Field", aimByKeys);
    }
}

bool BattleForm::enemyHasUndead() const {
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = m_enemy->squad(i); squad && squad->unit().isUndead())
            return true;
    return false;
}

// More than a question: a refusal also replaces the status line with the reason.
bool BattleForm::spellAffects(const Squad& squad) {
    if (!squad.unit().hasFlag(kUnitUnspell))
        return true;
    setStatusKey("This spell seems to have no effect!");
    return false;
}

// Checks a cell against the current targeting mode and may write the reason for a refusal to the
// status line. With no targeting active no squad is looked up, and the answer is false.
bool BattleForm::spellTargetValid(Point cell) {
    // The second step of a teleport: the cell must be free of squads and of obstacles alike.
    // Whether the spell works on the squad was settled when the squad was picked.
    if (m_targeting == kTargetEmptyCell)
        return !squadAt(cell, kBothSidesMask) && m_grid->isEmpty(cell);
    CountedRef<Squad> squad;
    if (m_targeting == kTargetOwnSquad)
        squad = squadAt(cell, kHeroSideMask);
    else if (m_targeting == kTargetAnySquad)
        squad = squadAt(cell, kBothSidesMask);
    else if (m_targeting == kTargetEnemySquad || m_targeting == kTargetEnemyUndead)
        // The harmful spells act on the enemy army alone, never on the hero's squads out of control.
        squad = squadAt(cell, kEnemySideMask);
    // An empty cell fails without a message, while a squad the spell cannot affect gets one from
    // spellAffects.
    if (!squad || !spellAffects(*squad))
        return false;
    if (m_targeting == kTargetEnemyUndead && !squad->unit().isUndead()) {
        setStatusKey("It is no undead army");
        return false;
    }
    return true;
}

// Expects a cell that spellTargetValid has accepted. A teleport comes through here twice, first
// with the squad's cell and then with the new one; the other spells take effect at once.
void BattleForm::applySpell(Point cell) {
    // A spell that ends the battle may release the form's last other reference, and members are
    // still read after the effect.
    CountedRef<BattleForm> self(this);
    m_targeting = kTargetNone;
    // Set before the effect, because checkEnd may begin a new round, whose startRound clears the
    // flag; setting it afterwards would mark the new round's spell as used.
    m_spellCast = true;
    if (m_spellName == "TeleportSpell") {
        // The squad is chosen; the copy goes with the second step.
        m_teleportCell = cell;
        // The changed name leads the next call into the second-step branch instead of back into
        // this one.
        m_spellName = kTeleportSecondStep;
        setStatusKey("Select new location");
        // Half a teleport does not count as the round's spell yet.
        m_spellCast = false;
        m_targeting = kTargetEmptyCell;
        return;
    }
    if (m_spellName == "FireballSpell" || m_spellName == "LightningSpell" ||
        m_spellName == "TurnUndeadSpell") {
        // Cuts the five letters of "Spell" off the id to build the text key: "FireballSpell" has
        // 13 letters, the first 8 remain, and the key is "Fireball kill <N> <UNITS>".
        NarrowString key = m_spellName.substr(0, m_spellName.size() - 5) + " kill <N> <UNITS>";
        spellHits(squadAt(cell, kEnemySideMask), key);
    } else {
        if (m_spellName == kTeleportSecondStep) {
            // The real id has to be back before the copy is removed from the spell book under
            // m_spellName.
            m_spellName = "TeleportSpell";
            teleport(cell);
        } else if (m_spellName == "CloneSpell") {
            clone(cell);
        } else if (m_spellName == "ResurrectSpell") {
            resurrect(cell);
        } else if (m_spellName == "FreezeSpell") {
            freeze(cell);
        }
        // False keeps the turn with the current squad once the delay is over. The damage spells do
        // not pass here, since spellHits starts its own delay.
        startDelay(false);
        requestRedraw();
    }
    // The copy is spent for the effect, also when the battle ended or began a new round with it.
    MainHero::instance().spells()->remove(m_spellName, 1);
}

void BattleForm::teleport(Point cell) {
    // The squad is found again by the cell remembered from the first step. Only its cell changes;
    // its moves stay as they were.
    CountedRef<Squad> squad = squadAt(m_teleportCell, kBothSidesMask);
    if (squad) {
        squadDef(squad.get()).cell = cell;
        setStatus(squadText("<UNIT> teleported", *squad, 0));
    }
}

void BattleForm::clone(Point cell) {
    CountedRef<Squad> squad = squadAt(cell, kHeroSideMask);
    if (squad) {
        // Keeps the division below from dividing by zero for a unit without hit points.
        int hit = squad->unit().hit > 0 ? squad->unit().hit : 1;
        // Factor times power is spread over the unit's hit points and rounded down: factor 10,
        // power 3 and 4 hit points give 30 / 4 = 7 more. The product is taken in 64 bits so that
        // it cannot overflow before it is clamped.
        int gained = saturateInt(std::int64_t(m_spellFactor) * spellPower() / hit);
        squad->addCount(gained);
        SquadDef& def = squadDef(squad.get());
        // The clones count as part of the starting strength, so resurrect can bring them back too.
        def.initialCount = saturateInt(std::int64_t(def.initialCount) + gained);
        setStatus(squadText("<N> <UNIT> cloned", *squad, gained));
    }
}

void BattleForm::resurrect(Point cell) {
    CountedRef<Squad> squad = squadAt(cell, kHeroSideMask);
    if (squad) {
        int count = squad->count();
        // Adds one unit per point of spell power, but not beyond the starting strength: 12 left of
        // 15 with power 5 gives min(17, 15) = 15, so 3 return.
        std::int64_t raised =
            std::min<std::int64_t>(std::int64_t(count) + spellPower(), squadDef(squad.get()).initialCount);
        int revived = raised > count ? int(raised - count) : 0;
        squad->addCount(revived);
        // The revived are taken off both tallies, this battle's and the hero's own, so that the
        // two stay in step.
        m_kills.followersKilled -= revived;
        MainHero::instance().addFollowersKilled(-revived);
        setStatus(squadText("<N> <UNIT> resurrected", *squad, revived));
    }
}

void BattleForm::freeze(Point cell) {
    CountedRef<Squad> squad = squadAt(cell, kEnemySideMask);
    if (squad) {
        // The enemy's controller reads this in decide and gives up the squad's turn; startRound
        // clears it.
        squadDef(squad.get()).frozen = true;
        setStatus(squadText("<UNIT> are frozen", *squad, 0));
    }
}

// Shared by the damage spells; key names the text for the status line. The kills are counted and
// the strike and text are set before checkEnd, which may take the emptied squad out of its army.
void BattleForm::spellHits(const CountedRef<Squad>& squad, const NarrowString& key) {
    if (!squad)
        return;
    CountedRef<BattleForm> self(this);
    SquadDef& def = squadDef(squad.get());
    int damage = saturateInt(std::int64_t(m_spellFactor) * spellPower());
    int killed = killsFromDamage(damage, squad->count(), squad->unit().hit, def.remainder);
    squad->addCount(-killed);
    countKills(killed, *squad);
    addStrike("Strike", def.cell);
    setStatus(squadText(key.c_str(), *squad, killed));
    // The spell may win the battle.
    checkEnd();
    // Still runs when checkEnd has ended the battle, which is one reason the form holds itself
    // above.
    startDelay(false);
}
