// The hero's record: its accessors, the texts naming the hero, and the leadership the units obey.
#include "game/world/MainHero.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/LanguageTable.h"
#include "game/world/SpellSystem.h"
#include "game/world/StreamStrings.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitProviders.h"

namespace {

// A sum held to the ends of int: figures that the data adds to stop there rather than wrap.
int sumWithinInt(int a, int b) {
    return int(std::clamp<std::int64_t>(std::int64_t(a) + b, INT_MIN, INT_MAX));
}

} // namespace

MainHero& MainHero::instance() {
    static MainHero hero;
    // From the first use on the units obey the hero in play, whether it comes from a new game or a
    // saved one.
    static const bool obeyed = (installHeroLeadership(), true);
    (void)obeyed;
    return hero;
}

MainHero::MainHero() : m_army(makeRef<Army>()), m_spells(makeRef<SpellContainer>()) {}

void installHeroLeadership() {
    setLeadershipProvider([]() -> std::int64_t {
        const MainHero& hero = MainHero::instance();
        return std::int64_t(hero.leadership()) + hero.bonusLeadership();
    });
}

void MainHero::setName(const WideString& name) {
    m_name = name.substr(0, size_t(kMaxStreamString));
}

WideString MainHero::titleText() const {
    return translate(m_title);
}

WideString MainHero::fullName() const {
    WideString text = translate("<NAME> the <TITLE>");
    replacePlaceholder(text, u"<NAME>", m_name);
    replacePlaceholder(text, u"<TITLE>", titleText());
    return text;
}

int MainHero::leadershipGain(int n) const {
    return hasArtifact("A3") ? sumWithinInt(n, n) : n;
}

void MainHero::addLeadership(int n) {
    m_leadership = sumWithinInt(m_leadership, n);
}

void MainHero::addCommission(int n) {
    m_commission = sumWithinInt(m_commission, n);
}

void MainHero::addSpellPower(int n) {
    m_spellPower = sumWithinInt(m_spellPower, n);
}

void MainHero::addMaxSpells(int n) {
    m_maxSpells = sumWithinInt(m_maxSpells, n);
}

int MainHero::addCastles(int n) {
    int before = m_castles;
    // The count is of castles held: never below none.
    m_castles = int(std::clamp<std::int64_t>(std::int64_t(m_castles) + n, 0, INT32_MAX));
    return before;
}

int MainHero::weeklyIncome() const {
    return m_commission + m_castles * m_castleCommission;
}

int MainHero::addGold(int n) {
    int before = m_gold;
    m_gold += n;
    return before;
}

int MainHero::spellsBuyable(const NarrowString& spellId) const {
    const int room = m_maxSpells - m_spells->total();
    if (!m_canUseSpells || room <= 0)
        return 0;
    const int cost = SpellSystem::instance().find(spellId).cost();
    // A negative cost from a bad configuration buys nothing, as one of 0 does.
    if (cost <= 0)
        return 0;
    return std::max(0, std::min(room, m_gold / cost));
}

int MainHero::instantArmySize() const {
    if (m_level == 0)
        return m_maxSpells + 1;
    if (m_level == 1)
        return (m_spellPower + m_maxSpells) / 2 + 1;
    return m_spellPower + 1;
}

void MainHero::captureVillain(int villain) {
    m_capturedVillains.push_back(villain);
    --m_villainsNeeded;
    m_contract = -1;
}

bool MainHero::hasArtifact(const NarrowString& id) const {
    return std::find(m_artifacts.begin(), m_artifacts.end(), id) != m_artifacts.end();
}

void MainHero::addArtifact(const NarrowString& id) {
    m_artifacts.push_back(id);
    loadArtifactModifiers();
}

namespace {

bool bitSet(std::uint32_t set, int i) {
    return i >= 0 && i < 32 && (set >> i & 1u) != 0;
}

void setBit(std::uint32_t& set, int i) {
    if (i >= 0 && i < 32)
        set |= 1u << i;
}

} // namespace

bool MainHero::isContinentKnown(int i) const {
    return bitSet(m_knownContinents, i);
}

void MainHero::setContinentKnown(int i) {
    setBit(m_knownContinents, i);
}

bool MainHero::isContinentRevealed(int i) const {
    return bitSet(m_revealedContinents, i);
}

void MainHero::setContinentRevealed(int i) {
    setBit(m_revealedContinents, i);
}

void MainHero::parseArmy(const NarrowString& text) {
    m_army->parse(text);
}

void MainHero::weeklyReset() {
    m_bonusLeadership = 0;
    m_army->convertGhostsToPeasants();
}
