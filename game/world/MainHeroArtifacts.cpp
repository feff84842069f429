// The artifacts' hold on battles: damage and hit-point factors from the "Action" of each artifact held.
#include "game/world/MainHero.h"

#include <algorithm>
#include <climits>

namespace {

// The decimal number right after the first `mark` of the action, up to the first non-digit; 1 when
// there is no mark, no digit or only 0. Held below INT_MAX.
int actionFactor(const NarrowString& action, char mark) {
    size_t at = action.find(mark);
    if (at == NarrowString::npos)
        return 1;
    std::int64_t value = 0;
    for (size_t i = at + 1; i < action.size() && action[i] >= '0' && action[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (action[i] - '0'), INT_MAX);
    return value == 0 ? 1 : int(value);
}

// Factors of several artifacts multiply; a product past the range of int stays at its end.
int multiplied(int factor, int by) {
    return int(std::min<std::int64_t>(std::int64_t(factor) * by, INT_MAX));
}

int scaled(int value, int mul, int div) {
    std::int64_t result = std::int64_t(value) * mul / div;
    return int(std::clamp<std::int64_t>(result, INT_MIN, INT_MAX));
}

} // namespace

void MainHero::loadArtifactModifiers() {
    m_damageMul = m_damageDiv = m_hitPointMul = m_hitPointDiv = 1;
    CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts");
    if (!artifacts)
        return;
    for (const NarrowString& id : m_artifacts) {
        CountedRef<Dispatcher> node = Dispatcher::findNode(artifacts.get(), id);
        ConfigValue* value = node ? Dispatcher::findValue(node.get(), "Action") : nullptr;
        NarrowString action;
        if (!value || !value->getString(action))
            continue;
        if (action.compare(0, 6, "Damage") == 0) {
            m_damageMul = multiplied(m_damageMul, actionFactor(action, '*'));
            m_damageDiv = multiplied(m_damageDiv, actionFactor(action, '/'));
        } else if (action.compare(0, 6, "HitPts") == 0) {
            m_hitPointMul = multiplied(m_hitPointMul, actionFactor(action, '*'));
            m_hitPointDiv = multiplied(m_hitPointDiv, actionFactor(action, '/'));
        }
    }
}

int MainHero::scaleDamage(int value) const {
    return scaled(value, m_damageMul, m_damageDiv);
}

int MainHero::scaleHitPoints(int value) const {
    return scaled(value, m_hitPointMul, m_hitPointDiv);
}
