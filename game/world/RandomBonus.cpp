// Drawing a chest's reward and the five boxes that grant it.
#include "game/world/RandomBonus.h"

#include <climits>
#include <cstdint>

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/Random.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"

namespace {

// Grants a chest's reward in two phases. giveRandomBonus() picks the kind by weight, draws the
// amount and opens a box that carries the chest; the box's onButton() later applies the reward and
// takes the chest off the map. The amount is fixed when the box opens, so the number in the text
// is the one granted. Spells differ in that the hero already has them by then.
int clampToInt(std::int64_t value) {
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

template <typename Box, typename... Args>
void openBonusBox(const WideString& text, const NarrowString& buttons, const NarrowString& picture,
                  Args&&... args) {
    // The box may come back null, and then there is nothing to justify.
    if (CountedRef<Box> box = openMessageBox<Box>(text, buttons, picture, std::forward<Args>(args)...))
        box->setJustify("LC");
}

// The text key with "<N>" filled.
WideString countText(const char* key, int n) {
    WideString text = translate(key);
    replacePlaceholderInt(text, u"<N>", n);
    return text;
}

void offerGoldOrLeadership(const BonusDef& record, MapObj& chest) {
    // The amount is drawn in whole steps of leadFactor, with both limits rounded down. With a
    // factor of 50 and a range of 120 to 260, low is 2 and span is 4, so steps runs from 2 to 5
    // and f is 100, 150, 200 or 250.
    int factor = record.leadFactor;
    std::int64_t low = record.leadMin / factor;
    // Computed in 64 bits so that the difference cannot overflow before it is clamped for
    // randomInt().
    std::int64_t span = std::int64_t(record.leadMax / factor) - low + 1;
    std::int64_t steps = low + randomInt(clampToInt(span));
    int f = clampToInt(factor * steps);
    // Gold follows from the same f: at a leadCost of 2, an f of 150 offers 300 gold.
    int gold = clampToInt(std::int64_t(record.leadCost) * f);
    // The hero turns f into the actual gain here, and this result is both shown and later granted,
    // not f itself.
    int leadership = MainHero::instance().leadershipGain(f);
    WideString text = translate("Take <GOLD> gold or increase leadership by <LEADERSHIP>");
    replacePlaceholderInt(text, u"<GOLD>", gold);
    replacePlaceholderInt(text, u"<LEADERSHIP>", leadership);
    openBonusBox<TreasureChoiceBox>(text, "Leadership,Gold", "Img\\treasure", chest, gold, leadership);
}

void giveSpells(const BonusDef& record, MapObj& chest) {
    int n = drawBonusRange(record.spellMin, record.spellMax);
    SpellBase& spell = SpellSystem::instance().randomSpell();
    MainHero::instance().spells()->add(spell.id(), n);
    WideString text = countText("You receive <N> <SPELL>", n);
    replacePlaceholder(text, u"<SPELL>", spell.displayName());
    openBonusBox<SpellBonusBox>(text, "OK", "Img\\spell", chest);
}

} // namespace

void giveRandomBonus(const BonusDef& record, MapObj& chest) {
    // The index of the drawn weight is used directly as a BonusKind, so the weights must stand in
    // the order of that enum.
    size_t kind = weightedPick(record.weights);
    switch (kind) {
    case size_t(BonusKind::Gold):
        offerGoldOrLeadership(record, chest);
        return;
    case size_t(BonusKind::Income): {
        int n = drawBonusRange(record.incomeMin, record.incomeMax);
        openBonusBox<IncomeBonusBox>(countText("Your weekly income increased by <N>", n), "OK", "", chest, n);
        return;
    }
    case size_t(BonusKind::Spell):
        giveSpells(record, chest);
        return;
    case size_t(BonusKind::SpellCapacity): {
        int n = drawBonusRange(record.spellsCapMin, record.spellsCapMax);
        openBonusBox<SpellCapacityBox>(countText("Your maximum spell capacity is increased by <N>", n), "OK",
                                       "Img\\Nomad", chest, n);
        return;
    }
    case size_t(BonusKind::SpellPower): {
        int n = drawBonusRange(record.spellPowerMin, record.spellPowerMax);
        openBonusBox<SpellPowerBox>(countText("Your spell power is increased by <N>", n), "OK",
                                    "Img\\canister", chest, n);
        return;
    }
    default:
        fatalError("Invalid Bonus");
    }
}

bool TreasureChoiceBox::onButton(const NarrowString& button) {
    MainHero& hero = MainHero::instance();
    // These names must match the button list "Leadership,Gold" the box is opened with. Any other
    // name grants nothing, yet the chest still goes.
    if (button == "Gold")
        hero.addGold(m_gold);
    else if (button == "Leadership")
        hero.addLeadership(m_leadership);
    removeChest();
    return false;
}

bool IncomeBonusBox::onButton(const NarrowString&) {
    MainHero::instance().addCommission(m_amount);
    removeChest();
    return false;
}

bool SpellBonusBox::onButton(const NarrowString&) {
    removeChest();
    return false;
}

bool SpellCapacityBox::onButton(const NarrowString&) {
    MainHero::instance().addMaxSpells(m_amount);
    removeChest();
    return false;
}

bool SpellPowerBox::onButton(const NarrowString&) {
    MainHero::instance().addSpellPower(m_amount);
    removeChest();
    return false;
}
