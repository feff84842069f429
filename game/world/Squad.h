// A squad: a count of units of one kind, shared by counted references.
#pragma once

#include <cstdint>

#include "game/world/DefUnit.h"

class Squad : public RefObject {
public:
    Squad(int count, const DefUnit& unit) : m_count(count), m_unit(&unit) {}

    int count() const { return m_count; }
    const DefUnit& unit() const { return *m_unit; }

    // The translated unit id.
    WideString name() const;
    // count x Hit, and count x Dmg1 "-" count x Dmg2, as formatGold shows them.
    WideString hitPointsText() const;
    WideString damageText() const;
    std::int64_t weeklyPay() const;
    // Adds n (negative removes) and returns the count before.
    int addCount(int n);
    // Another unit kind (fatal "Invalid Unit ID: <%s>" for an unknown id); the count stays.
    void setUnit(const NarrowString& unitId);
    // More leadership needed (count x Lead) than the hero has (heroLeadership).
    bool isOutOfControl() const;

private:
    int m_count;
    const DefUnit* m_unit;
};
