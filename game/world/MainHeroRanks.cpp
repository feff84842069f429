// A new hero from the configuration, promotion to a rank, and the score of the game's end.
#include "game/world/MainHero.h"

#include <cstdlib>

#include "engine/core/FatalError.h"
#include "game/world/ParamSource.h"
#include "game/world/SpellSystem.h"

namespace {

int optionalInt(const Dispatcher* node, const NarrowString& path, int fallback) {
    int value = fallback;
    readOptionalInt(node, path, value);
    return value;
}

// True, and `out` written, when the key holds a string.
bool optionalString(const Dispatcher* node, const NarrowString& key, NarrowString& out) {
    ConfigValue* value = Dispatcher::findValue(node, key);
    return value && value->getString(out);
}

// The spells a class starts with, "FireballSpell:2,FreezeSpell:1" (a count of 1 when none is given);
// an id the spell system does not know is fatal there.
void addStartSpells(SpellContainer& book, const NarrowString& text) {
    // Each pass takes the text up to the next comma, or to the end when none is left. In
    // "FireballSpell:2,FreezeSpell:1" the comma is at 15, so the second piece begins at 16; after
    // the last piece `begin` lies past the end and the loop stops.
    for (size_t begin = 0; begin < text.size();) {
        size_t end = std::min(text.find(',', begin), text.size());
        NarrowString piece = text.substr(begin, end - begin);
        size_t colon = piece.find(':');
        int count = colon == NarrowString::npos ? 1 : std::atoi(piece.c_str() + colon + 1);
        const SpellBase& spell = SpellSystem::instance().find(piece.substr(0, colon));
        // A count of 0, a negative one or one that is no number (atoi gives 0) adds nothing,
        // though the id has already been looked up by then.
        if (count > 0)
            book.add(spell.id(), count);
        begin = end + 1;
    }
}

// a x b, held at the ends of 64 bits instead of overflowing.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // A product with a 0 cannot overflow, so the signs alone tell which end was passed.
    return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
}

std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // Only two numbers of the same sign can overflow a sum, so the sign of `a` decides the end.
    return a < 0 ? INT64_MIN : INT64_MAX;
}

} // namespace

// The army and the spell book are replaced by new objects too, so a reference taken from the old
// record no longer leads to the hero's own.
void MainHero::clearRecord() {
    // Only the new-game screen's choices survive into the new game.
    MainHero fresh;
    fresh.m_classId = m_classId;
    fresh.m_name = m_name;
    fresh.m_female = m_female;
    fresh.m_difficulty = m_difficulty;
    *this = std::move(fresh);
}

// The order matters: the record is cleared first because rank 0 adds its rewards to what is there,
// and the base leadership is taken only once that rank has been read.
void MainHero::initFromClass() {
    checkContinentCount();
    clearRecord();
    CountedRef<Dispatcher> classNode = Dispatcher::findNode(rootDispatcher(), "StartHero." + m_classId);
    readClassStart(classNode);
    m_maxLevel = 0;
    // Counts up to the first gap: with Level0 to Level3 and Level5 present, the top rank is 3.
    for (int n = 0; n <= kHeroTopRank && Dispatcher::findNode(classNode.get(), formatString("Level%d", n));
         ++n)
        m_maxLevel = n;
    readStartCell();
    setLevel(0, 0);
    m_baseLeadership = m_leadership;
    selectAnimation();
    placeSceptre();
    installHeroLeadership();
}

void MainHero::readClassStart(const CountedRef<Dispatcher>& classNode) {
    m_gold = optionalInt(classNode.get(), "Gold", 0);
    m_canUseSpells = optionalInt(classNode.get(), "CanUseSpell", 0) != 0;
    NarrowString army;
    if (optionalString(classNode.get(), "Army", army))
        m_army->parse(army);
    NarrowString spells;
    if (optionalString(classNode.get(), "Spells", spells))
        addStartSpells(*m_spells, spells);
}

void MainHero::readStartCell() {
    const Dispatcher* startHero = Dispatcher::findNode(rootDispatcher(), "StartHero").get();
    m_start = {optionalInt(startHero, "X0", 0), optionalInt(startHero, "Y0", 0)};
    m_boatRent = optionalInt(startHero, "BoatRent", 500);
    // clearRecord has put the hero back on continent 0, so the square around the start is explored
    // there.
    setPosition(m_start);
    m_castleCommission = optionalInt(startHero, "CastleCommission", 250);
}

// The rank is written as one character, which holds for 0 to 9 only; this is why kHeroTopRank is
// 9.
NarrowString MainHero::levelNode(int level) const {
    return "StartHero." + m_classId + ".Level" + char('0' + level);
}

// Rewards are added on every call, so taking the same rank twice pays twice.
void MainHero::setLevel(int level, int credit) {
    m_level = level;
    NarrowString path = levelNode(level);
    CountedRef<Dispatcher> rank = Dispatcher::findNode(rootDispatcher(), path);
    if (!rank)
        fatalError("Path not found: %s", path.c_str());
    readRank(*rank);
    // With 3 villains asked for and a credit of 1, 2 are still needed.
    m_villainsNeeded -= credit;
}

void MainHero::readRank(const Dispatcher& rank) {
    // What a rank does not give carries over from the rank before.
    optionalString(&rank, "Title", m_title);
    // A rank that gives 100 adds 200 while the hero holds "A3"; the other figures are not doubled.
    addLeadership(leadershipGain(optionalInt(&rank, "Leadership", 0)));
    addCommission(optionalInt(&rank, "Commission", 0));
    addSpellPower(optionalInt(&rank, "Spell_Power", 0));
    addMaxSpells(optionalInt(&rank, "Max_Spells", 0));
    readOptionalInt(&rank, "Villains", m_villainsNeeded);
    optionalString(&rank, "InstantArmy", m_instantArmyUnit);
}

std::int64_t MainHero::finalScore() const {
    const Dispatcher* scores = Dispatcher::findNode(rootDispatcher(), "Scores").get();
    if (!scores)
        return 0;
    struct Term {
        const char* weight;
        std::int64_t deeds;
    };
    // Each key is a weight under "Scores", and one that is missing counts as 0, leaving its deeds
    // out of the sum.
    const Term terms[] = {{"FollowersKilled", m_followersKilled},
                          {"Castle", m_castles},
                          {"Artifact", artifactCount()},
                          {"Villain", capturedVillainCount()}};
    std::int64_t sum = 0;
    for (const Term& term : terms)
        sum = saturatingSum(sum, saturatingProduct(optionalInt(scores, term.weight, 0), term.deeds));
    if (sum < 0)
        return 0;
    int mul = optionalInt(rootDispatcher(), formatString("HardLevels.%d.ScoreMul", m_difficulty), 1);
    int div = optionalInt(rootDispatcher(), formatString("HardLevels.%d.ScoreDiv", m_difficulty), 1);
    // A divisor of 0 would end the game's last screen; it counts as 1.
    std::int64_t product = saturatingProduct(sum, mul);
    // INT64_MIN / -1 does not fit in 64 bits, so it is held at INT64_MAX.
    if (div == 0 || (div == -1 && product == INT64_MIN))
        return div == 0 ? product : INT64_MAX;
    // Multiplying first keeps the fraction: a sum of 501 with 3 over 2 gives 1503 / 2 = 751, where
    // dividing first would give 750.
    return product / div;
}
