// The spell system's configuration, lookups and random spells, and the spread of spells over towns.
#include "game/world/SpellSystem.h"

#include <algorithm>

#include "engine/core/FatalError.h"
#include "engine/core/Random.h"

namespace {

const char* const kCategoryNames[kSpellCategories] = {"Combat", "Adventure"};

constexpr char kLightning[] = "LightningSpell";
// A misspelt id that older data and saved games hold for the lightning.
constexpr char kLightningAlias[] = "LightingSpell";

} // namespace

SpellSystem& SpellSystem::instance() {
    static SpellSystem system;
    return system;
}

void SpellSystem::name(NarrowString& out) const {
    out = "Spell System";
}

NarrowString SpellSystem::sourceName() const {
    NarrowString text;
    name(text);
    return text;
}

void SpellSystem::clear() {
    m_ids.clear();
    m_spells.clear();
    for (std::vector<SpellBase*>& table : m_categories)
        table.clear();
    // A spell that the new configuration leaves out has no price from an earlier one.
    for (SpellBase* spell = firstSpell(); spell; spell = spell->next())
        spell->setCost(0);
}

void SpellSystem::load() {
    clear();
    CountedRef<Dispatcher> spells = requireChild(rootDispatcher(), "Spells");
    loadCategory(spells, SpellCategory::Combat);
    loadCategory(spells, SpellCategory::Adventure);
}

void SpellSystem::loadCategory(const CountedRef<Dispatcher>& spells, SpellCategory category) {
    CountedRef<Dispatcher> node = requireChild(spells, kCategoryNames[int(category)]);
    for (const NarrowString& id : node->childNames())
        loadSpell(node, id, category);
}

void SpellSystem::loadSpell(const CountedRef<Dispatcher>& categoryNode, const NarrowString& id,
                            SpellCategory category) {
    CountedRef<Dispatcher> node = requireChild(categoryNode, id);
    SpellBase* spell = findStaticSpell(id);
    if (!spell)
        fatalError("Invalid Spell ID=%s in OV.INI", id.c_str());
    // One spell object can stand in one list position only: a second entry would make it both.
    if (m_ids.count(id))
        cantGetValueError(sourceName(), id);
    int index = 0;
    int cost = 0;
    requireInt(node, "Index", index);
    requireInt(node, "Cost", cost);
    if (index < 0 || index > kMaxSpellIndex)
        cantGetValueError(sourceName(), "Index");
    spell->setCost(cost);
    if (Spell* configured = dynamic_cast<Spell*>(spell))
        configured->load(*node);
    std::vector<SpellBase*>& table = m_categories[int(category)];
    if (int(table.size()) <= index)
        table.resize(size_t(index) + 1, nullptr);
    table[size_t(index)] = spell;
    m_spells.push_back(spell);
    m_ids[id] = spell;
    if (id == kLightning)
        m_ids[kLightningAlias] = spell;
}

SpellBase& SpellSystem::find(const NarrowString& id) const {
    auto found = m_ids.find(id);
    if (found == m_ids.end())
        fatalError("Invalid spell id=%s", id.c_str());
    return *found->second;
}

int SpellSystem::categoryCount(SpellCategory category) const {
    return int(m_categories[int(category)].size());
}

SpellBase* SpellSystem::spellAt(SpellCategory category, int index) const {
    const std::vector<SpellBase*>& table = m_categories[int(category)];
    return index >= 0 && index < int(table.size()) ? table[size_t(index)] : nullptr;
}

SpellBase& SpellSystem::randomSpell() const {
    // A town or a treasure that asks for a spell when none is configured has nothing to draw from.
    if (m_spells.empty())
        cantGetValueError(sourceName(), "Spells");
    return *m_spells[size_t(randomInt(spellCount()))];
}

int SpellSystem::townSpellIndex(const Town& town) const {
    const NarrowString& id = town.seller->soldSpell();
    for (int i = 0; i < spellCount(); ++i)
        if (m_spells[size_t(i)]->id() == id)
            return i;
    fatalError("Invalid spell id=<%s> in town <%s>", id.c_str(), town.id.c_str());
}

void SpellSystem::distributeSpells(const std::vector<Town>& towns) const {
    if (m_spells.empty())
        return;
    std::vector<std::vector<const Town*>> groups(m_spells.size());
    for (const Town& town : towns)
        groups[size_t(townSpellIndex(town))].push_back(&town);
    for (;;) {
        auto unsold = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.empty(); });
        if (unsold == groups.end())
            return;
        // max_element keeps the first of equal groups.
        auto largest = std::max_element(groups.begin(), groups.end(),
                                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
        if (largest->size() < 2)
            return;
        size_t pick = size_t(randomInt(int(largest->size())));
        const Town* town = (*largest)[pick];
        largest->erase(largest->begin() + std::ptrdiff_t(pick));
        unsold->push_back(town);
        town->seller->setSpell(m_spells[size_t(unsold - groups.begin())]->id());
    }
}
