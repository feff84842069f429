// Test helpers: a configuration text, after the combat fixture's ov.ini or alone, as the game's root;
// combat rules of chosen factors.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/ConfigParser.h"
#include "game/combat/CombatSys.h"

namespace combat_test {

inline NarrowString fixtureText(const char* relative) {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    std::ifstream in(NarrowString(source ? source : ".") + "/tests/fixtures/combat/" + relative,
                     std::ios::binary);
    return NarrowString(std::istreambuf_iterator<char>(in), {});
}

// The root lives as long as this object; later texts merge over the earlier ones.
class ConfigRoot {
public:
    enum Start { kFixture, kEmpty };

    explicit ConfigRoot(Start start = kFixture) : m_root(new RootDispatcher) {
        if (start == kFixture)
            merge(fixtureText("ov.ini"));
    }
    void merge(const NarrowString& text) {
        ReadBuffer buffer = bufferFromText(text);
        parseConfig(m_root.get(), buffer);
    }

private:
    CountedRef<RootDispatcher> m_root;
};

// Rules with the given morale, unit of the week and Vamp factors.
inline CombatSys rulesOf(Scale low, Scale high, Scale week, Scale vamp = {}) {
    CombatSys rules;
    rules.lowMoraleDmgMul = low.mul;
    rules.lowMoraleDmgDiv = low.div;
    rules.highMoraleDmgMul = high.mul;
    rules.highMoraleDmgDiv = high.div;
    rules.goodWeekDmgMul = week.mul;
    rules.goodWeekDmgDiv = week.div;
    rules.vampResurrectMul = vamp.mul;
    rules.vampResurrectDiv = vamp.div;
    return rules;
}

} // namespace combat_test
