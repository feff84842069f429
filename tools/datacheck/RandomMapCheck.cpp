// What random maps rely on in the data: a language entry per built-in name, the terrain flags the
// growth assumes, and continents in ov.ini that a generated map.ini overwrites completely.
#include <set>

#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "game/randommap/ContinentRows.h"
#include "game/randommap/RandomMapNames.h"
#include "game/world/TerrainTable.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

constexpr char kFile[] = "ov.ini";

void checkNames(CheckContext& context) {
    if (!context.languageKeys)
        return;
    // The continents' entries are named by the check of "Maps", whose continents carry these ids.
    std::set<NarrowString> continents;
    for (int i = 0; i < kRandomContinentCount; ++i)
        continents.insert(randomContinentId(i));
    NarrowString missing;
    for (const NarrowString& key : randomMapLanguageKeys())
        if (!continents.count(key) && !context.languageKeys->count(key))
            missing += (missing.empty() ? "" : ", ") + key;
    if (!missing.empty())
        context.report.add(context.languageFile, 0, "no entry for the random maps' names: " + missing);
}

// Walking on plain land, marsh and gates, sailing every water tile, and castle walls that block:
// the corridors and the reachability of the generated sites are made on these assumptions.
void checkTerrainFlags(CheckContext& context, const Dispatcher& root) {
    if (!Dispatcher::findNode(&root, "Terrains"))
        return;
    TerrainTable& table = TerrainTable::instance();
    if (captureFatal([&] { table.load(&root); }))
        return;
    auto expect = [&](int kind, int flag, bool wanted, const char* why) {
        // An undefined kind is named by the check of the terrains.
        if (!table.isDefined(kind) || ((table.kind(kind).flags & flag) != 0) == wanted)
            return;
        const char* name = flag == kTerrainWalk ? "Walk" : "Swim";
        context.report.add(
            kFile, 0,
            wanted
                ? formatString("Terrains %03d lacks %s, which random maps rely on for %s", kind, name, why)
                : formatString("Terrains %03d has %s, but random maps rely on %s blocking", kind, name, why));
    };
    expect(3, kTerrainWalk, true, "plain land");
    expect(13, kTerrainWalk, true, "a castle's gate");
    expect(4, kTerrainWalk, true, "marsh");
    for (int kind = 44; kind <= 55; ++kind)
        expect(kind, kTerrainWalk, true, "marsh");
    for (int kind : {0, 1, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66})
        expect(kind, kTerrainSwim, true, "water");
    for (int kind = 7; kind <= 12; ++kind)
        expect(kind, kTerrainWalk, false, "castle walls");
    table.reset();
}

// One continent of "Maps" with a random map's index: every entry map.ini does not overwrite would
// stay standing on generated terrain.
class KeptInStep {
public:
    KeptInStep(CheckContext& context, const NarrowString& id, const Dispatcher& block, int index)
        : m_context(context), m_path("Maps." + id), m_block(block), m_row(builtInContinentRows()[index]),
          m_index(index) {}

    void check(const NarrowString& id) {
        if (id != randomContinentId(m_index))
            problem(formatString("has Index %d, which random maps give to \"%s\"", m_index,
                                 randomContinentId(m_index)));
        for (const char* key : {"Map", "Stops"})
            if (m_block.findChild(key))
                problem(formatString("has \"%s\", which random maps leave standing", key));
        // map.ini writes no armies' definitions and no bonus table: the continent's own must be there.
        for (const char* key : {"Enemies", "BonusDef"})
            if (!Dispatcher::findNode(&m_block, key))
                problem(formatString("has no \"%s\"; map.ini writes none", key));
        std::set<NarrowString> towns, castles;
        for (const TownCastleNames& pair : randomTownCastlePairs(m_index)) {
            towns.insert(pair.town);
            castles.insert(pair.castle);
        }
        entries(
            "Towns", [&](const NarrowString& name) { return towns.count(name) > 0; }, "Spell");
        entries(
            "Castles", [&](const NarrowString& name) { return castles.count(name) > 0; }, nullptr);
        entries(
            "Bonuses", [&](const NarrowString& name) { return isSpotName(name, m_row.bonuses); }, nullptr);
        entries(
            "Armies", [&](const NarrowString& name) { return isSpotName(name, m_row.armies); }, "Def");
    }

private:
    void problem(const NarrowString& text) { m_context.report.add(kFile, 0, m_path + " " + text); }

    // "000" up to the count written: the names map.ini gives its numbered entries.
    static bool isSpotName(const NarrowString& name, int count) {
        for (int j = 0; j < count; ++j)
            if (name == formatString("%03d", j))
                return true;
        return false;
    }

    template <typename Known> void entries(const char* list, Known known, const char* forbidden) {
        CountedRef<Dispatcher> node = Dispatcher::findNode(&m_block, list);
        if (!node)
            return;
        for (NarrowString name = node->firstChildName(); !name.empty(); name = node->nextChildName(name)) {
            if (!known(name))
                problem(formatString("%s has \"%s\", which random maps do not write", list, name.c_str()));
            CountedRef<Dispatcher> entry = Dispatcher::findNode(node.get(), name);
            if (forbidden && entry && entry->findChild(forbidden))
                problem(formatString("%s.%s has \"%s\", which random maps leave standing", list, name.c_str(),
                                     forbidden));
        }
    }

    CheckContext& m_context;
    NarrowString m_path;
    const Dispatcher& m_block;
    ContinentRow m_row;
    int m_index;
};

void checkContinents(CheckContext& context, const Dispatcher& root) {
    CountedRef<Dispatcher> maps = Dispatcher::findNode(&root, "Maps");
    if (!maps)
        return;
    for (NarrowString id = maps->firstChildName(); !id.empty(); id = maps->nextChildName(id)) {
        CountedRef<Dispatcher> block = Dispatcher::findNode(maps.get(), id);
        ConfigValue* indexValue = block ? Dispatcher::findValue(block.get(), "Index") : nullptr;
        int index = -1;
        if (indexValue && indexValue->getInt(index) && index >= 0 && index < kRandomContinentCount)
            KeptInStep(context, id, *block, index).check(id);
    }
}

} // namespace

void checkRandomMaps(CheckContext& context) {
    checkNames(context);
    if (!resourceExists(kFile))
        return;
    std::optional<ReadBuffer> buffer = context.readResource(kFile, kFile);
    if (!buffer)
        return;
    // Syntax errors were named by the check of ov.ini.
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    if (captureFatal([&] { parseConfig(root.get(), *buffer); }))
        return;
    checkTerrainFlags(context, *root);
    checkContinents(context, *root);
}
