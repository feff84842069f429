// The spell system: the spells' configuration from "Spells", lookups by id and by category, random
// spells, and the spread of spells over the towns that sell them.
#pragma once

#include <map>
#include <vector>

#include "game/world/ParamSource.h"
#include "game/world/Spell.h"

enum class SpellCategory { Combat = 0, Adventure = 1 };
constexpr int kSpellCategories = 2;
// Spell lists show one digit of the position, so "Index" runs from 0 to 9.
constexpr int kMaxSpellIndex = 9;

// What the spread of spells needs of a town: the spell it sells. Towns implement it beside their map
// object base.
class SpellSeller {
public:
    virtual ~SpellSeller() = default;
    virtual const NarrowString& soldSpell() const = 0;
    virtual void setSpell(const NarrowString& id) = 0;
};

class SpellSystem : public ParamSource {
public:
    static SpellSystem& instance();

    // "Spell System".
    void name(NarrowString& out) const override;

    // Reads "Spells"."Combat" and "Spells"."Adventure" of the root configuration: each child names a
    // spell of that category with its "Index" (0 to 9) and "Cost", and the spell's own keys.
    void load();
    void clear();

    // The configured spell of that id ("LightingSpell" is the lightning); any other id is fatal
    // "Invalid spell id=%s".
    SpellBase& find(const NarrowString& id) const;
    // Positions of the category, empty ones included.
    int categoryCount(SpellCategory category) const;
    // The spell at that position, or null for an empty one or one outside the table.
    SpellBase* spellAt(SpellCategory category, int index) const;
    // The configured spells in the order they were read.
    int spellCount() const { return int(m_spells.size()); }
    SpellBase& spell(int i) const { return *m_spells[size_t(i)]; }
    // A configured spell drawn uniformly; fatal without any.
    SpellBase& randomSpell() const;

    // Makes every spell sold in some town while there are towns to spare: a spell that no town sells
    // takes a random town of the spell that the most towns sell, while that spell has at least two.
    // Walks the towns of every continent of the world in order.
    void distributeTownSpells() const;
    // The same over a list of towns, each with the id that names it in the fatal texts.
    struct Town {
        SpellSeller* seller;
        NarrowString id;
    };
    void distributeSpells(const std::vector<Town>& towns) const;

private:
    SpellSystem() = default;

    NarrowString sourceName() const;
    void loadCategory(const CountedRef<Dispatcher>& spells, SpellCategory category);
    void loadSpell(const CountedRef<Dispatcher>& categoryNode, const NarrowString& id,
                   SpellCategory category);
    // The position of the town's spell in the spell list; fatal when it is not there.
    int townSpellIndex(const Town& town) const;

    std::map<NarrowString, SpellBase*> m_ids;
    std::vector<SpellBase*> m_spells;
    std::vector<SpellBase*> m_categories[kSpellCategories];
};

// The box shown instead of the spells when the hero cannot cast them; when continent 0 has the spell
// teacher "Velmora", the text's "11" and "19" become the teacher's cell.
void showCantCastSpells();
