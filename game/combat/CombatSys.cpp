// The combat rules' numbers and their loader.
#include "game/combat/CombatSys.h"

#include "engine/core/Random.h"

// Holds the one set of combat factors that the strike arithmetic reads, and fills it from the
// configuration. The object is built on the first call; until load has run, its multipliers and
// divisors are 1 and leave values as they are. So load has to come before the first battle.
CombatSys& CombatSys::instance() {
    static CombatSys rules;
    return rules;
}

void CombatSys::name(NarrowString& out) const {
    out = "Combat params system";
}

void CombatSys::load() {
    CountedRef<Dispatcher> node = requireChild(rootDispatcher(), "CombatSys");
    requireInt(node, "RetailDiv", retailDiv);
    requireInt(node, "RetailMul", retailMul);
    requireInt(node, "LowMoraleDmgDiv", lowMoraleDmgDiv);
    requireInt(node, "LowMoraleDmgMul", lowMoraleDmgMul);
    requireInt(node, "HighMoraleDmgDiv", highMoraleDmgDiv);
    requireInt(node, "HighMoraleDmgMul", highMoraleDmgMul);
    requireInt(node, "GoodWeekDmgMul", goodWeekDmgMul);
    requireInt(node, "GoodWeekDmgDiv", goodWeekDmgDiv);
    requireInt(node, "HalfFrequency", halfFrequency);
    // Set again before the optional reads, so that a second load without these keys does not keep
    // the values of the first.
    vampResurrectMul = 1;
    vampResurrectDiv = 1;
    readOptionalInt(node.get(), "VampResurrectMul", vampResurrectMul);
    readOptionalInt(node.get(), "VampResurrectDiv", vampResurrectDiv);

    // A divisor of 0 would end the first battle that uses it; say so while the data loads.
    const std::pair<const char*, int> divisors[] = {{"LowMoraleDmgDiv", lowMoraleDmgDiv},
                                                    {"HighMoraleDmgDiv", highMoraleDmgDiv},
                                                    {"GoodWeekDmgDiv", goodWeekDmgDiv},
                                                    {"VampResurrectDiv", vampResurrectDiv}};
    // RetailDiv is not in the table, since no rule divides by it.
    for (const auto& [key, value] : divisors) {
        if (value == 0) {
            NarrowString text;
            name(text);
            cantGetValueError(text, key);
        }
    }
}

bool CombatSys::rollHalf() const {
    // With HalfFrequency 4, one draw in four is 0 on average.
    return randomInt(halfFrequency) == 0;
}
