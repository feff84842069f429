// Fuzzes the readings of "Rules" and "Spells" (over a small fixed roster): the tables they leave are
// consistent, a few weeks run, the spread over towns leaves no spell unsold while it could, and the
// TIME and SPLS chunks come back byte for byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/SpellContainer.h"
#include "game/world/SpellSystem.h"
#include "game/world/TimeSystem.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"
#include "platform/Crt.h"

namespace {

// The units the week's draw picks from; the input may add to them or replace them.
constexpr char kRoster[] = "Army {\nSources {\nCrown {\nColor = \"FF204080\"\n}\n}\nUnits {\n"
                           "Peasants { Index = 0 Source = \"Crown\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 Dmg2 = 1 "
                           "Pay = 1 Cost = 1 }\n"
                           "Archers { Index = 1 Source = \"Crown\" SL = 2 MV = 1 Hit = 5 Dmg1 = 1 Dmg2 = 2 "
                           "Pay = 3 Cost = 30 }\n}\n}\n";

void check(bool condition) {
    if (!condition)
        std::abort();
}

std::string bytesOf(MemoryStream& stream) {
    std::string out(stream.size(), '\0');
    stream.seek(0);
    stream.read(out.data(), stream.size());
    return out;
}

class FuzzTown : public SpellSeller {
public:
    const NarrowString& soldSpell() const override { return spell; }
    void setSpell(const NarrowString& id) override { spell = id; }
    NarrowString spell;
};

void checkSpells() {
    SpellSystem& spells = SpellSystem::instance();
    spells.load();
    check(spells.spellCount() <= 14);
    for (int c = 0; c < kSpellCategories; ++c) {
        check(spells.categoryCount(SpellCategory(c)) <= kMaxSpellIndex + 1);
        for (int i = 0; i < spells.categoryCount(SpellCategory(c)); ++i)
            if (SpellBase* spell = spells.spellAt(SpellCategory(c), i))
                check(&spells.find(spell->id()) == spell);
    }
    if (spells.spellCount() == 0)
        return;
    // Towns that all sell the first spell: afterwards every spell is sold while towns suffice.
    std::vector<FuzzTown> towns(size_t(spells.spellCount()) + 1);
    std::vector<SpellSystem::Town> list;
    for (FuzzTown& town : towns) {
        town.spell = spells.spell(0).id();
        list.push_back({&town, "T"});
    }
    spells.distributeSpells(list);
    for (int i = 0; i < spells.spellCount(); ++i) {
        bool sold = false;
        for (const FuzzTown& town : towns)
            sold = sold || town.spell == spells.spell(i).id();
        check(sold);
    }
    SpellContainer book;
    for (int i = 0; i < spells.spellCount(); ++i)
        book.add(spells.randomSpell().id(), i);
    CountedRef<MemoryStream> saved = MemoryStream::create();
    book.save(*saved);
    SpellContainer loaded;
    saved->seek(0);
    loaded.load(*saved);
    check(loaded.entries() == book.entries() && loaded.total() == book.total());
}

void checkTime() {
    TimeSystem time;
    time.loadRules();
    check(time.stepsPerDay() >= 1 && time.daysPerWeek() >= 1);
    // Days as the difficulties give them: a few weeks.
    time.setDaysLeft(3 * std::min(time.daysPerWeek(), 1000) + 1);
    for (int step = 0; step < 40; ++step)
        time.countStep(step % 7 == 0);
    time.endWeekNow();
    check(time.stepsToday() == 0 && time.unitOfWeek() != "");
    CountedRef<MemoryStream> saved = MemoryStream::create();
    time.save(*saved);
    TimeSystem loaded;
    saved->seek(0);
    loaded.load(*saved);
    CountedRef<MemoryStream> again = MemoryStream::create();
    loaded.save(*again);
    check(bytesOf(*saved) == bytesOf(*again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    crt::srand(1);
    runFuzzInput([&] {
        parseFuzzRoot(kRoster, data, size);
        loadArmyDefs();
        runFuzzInput(checkSpells);
        checkTime();
    });
    SpellSystem::instance().clear();
    World::instance().clear();
    clearArmyDefs();
    releaseRootDispatcher();
    return 0;
}
