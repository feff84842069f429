// Squads: their texts, pay and obedience.
#include "game/world/Squad.h"

#include "engine/core/LanguageTable.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"

// Works out a squad's texts, pay and obedience on demand from two stored values, the count and a
// pointer to its unit kind, so a change through addCount or setUnit shows in the next call.
WideString Squad::name() const {
    return translate(m_unit->id);
}

WideString Squad::hitPointsText() const {
    return formatGold(std::int64_t(m_count) * m_unit->hit);
}

// Both ends are shortened separately: 300 units of damage 10 to 50 give "3000-15" followed by the
// translated "000".
WideString Squad::damageText() const {
    return formatGold(std::int64_t(m_count) * m_unit->dmg1) + u"-" +
           formatGold(std::int64_t(m_count) * m_unit->dmg2);
}

std::int64_t Squad::weeklyPay() const {
    return std::int64_t(m_count) * m_unit->pay;
}

int Squad::addCount(int n) {
    int before = m_count;
    m_count += n;
    return before;
}

void Squad::setUnit(const NarrowString& unitId) {
    m_unit = &findDefUnit(unitId);
}

// Needing exactly the hero's leadership still counts as controlled.
bool Squad::isOutOfControl() const {
    return std::int64_t(m_count) * m_unit->lead > heroLeadership();
}
