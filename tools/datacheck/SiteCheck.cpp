// The small sites' data: the spell teacher's form by its class, the pictures the sites draw and show,
// each continent's "BonusDef" (what its chests draw from, its dwellings' units, its passage map), the
// artifacts, and the cells the population and the sites take on the continents a new game builds.
#include <map>

#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/TextView.h"
#include "game/world/ArtObj.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/SpellSystem.h"
#include "game/world/TeachSpellScreen.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/WithoutObjects.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr char kTeacherForm[] = "Forms\\TeachSpell\\form.txt";

// The pictures every data set needs for the sites: the chest and both maps, the reward boxes', the
// teleports' and the teacher's, and the map-complete box's scroll.
constexpr const char* kSitePictures[] = {"Img\\treasure", "Img\\spell", "Img\\Nomad",
                                         "Img\\canister", "Terr\\016",  "Img\\Inv\\A5"};

const char* const kWeightKeys[kBonusKindCount] = {"GoldWeight", "IncomeWeight", "SpellWeight",
                                                  "SpellNumWeight", "SpellPowerWeight"};

struct RewardRange {
    BonusKind kind;
    const char* name;
    int BonusDef::*min;
    int BonusDef::*max;
};

// The ranges a chest draws from, by the reward that uses them; Max itself is never drawn.
constexpr RewardRange kRewardRanges[] = {
    {BonusKind::Income, "Income", &BonusDef::incomeMin, &BonusDef::incomeMax},
    {BonusKind::Spell, "Spell", &BonusDef::spellMin, &BonusDef::spellMax},
    {BonusKind::SpellPower, "SpellPower", &BonusDef::spellPowerMin, &BonusDef::spellPowerMax},
    {BonusKind::SpellCapacity, "SpellsCap", &BonusDef::spellsCapMin, &BonusDef::spellsCapMax},
};

// The teacher's form as the teacher's screen builds it: its class needs the gnome and each child of
// its kind, with the texts it gives them.
void checkTeacherForm(CheckContext& context) {
    if (!resourceExists(kTeacherForm)) {
        context.report.add(kTeacherForm, 0, "not found: the spell teacher's screen loads it");
        return;
    }
    CountedRef<TeachSpellForm> form;
    if (captureFatal([&] {
            form = makeRef<TeachSpellForm>(makeRef<TeachSpellObj>());
            form->load("TeachSpell");
        }))
        return; // the form check and the army check report why it stops
    struct Child {
        const char* name;
        const char* kind;
        bool (*is)(Widget&);
    };
    const Child children[] = {
        {"Unit", "an animation", [](Widget& w) { return dynamic_cast<Animation*>(&w) != nullptr; }},
        {"Info", "a text view", [](Widget& w) { return dynamic_cast<TextView*>(&w) != nullptr; }},
        {"OK", "a text button", [](Widget& w) { return dynamic_cast<ButtonText*>(&w) != nullptr; }},
        {"Cancel", "a text button", [](Widget& w) { return dynamic_cast<ButtonText*>(&w) != nullptr; }},
    };
    for (const Child& expected : children) {
        CountedRef<Widget> child = form->findChild(expected.name);
        if (!child)
            context.report.add(kTeacherForm, 0,
                               NarrowString("no \"") + expected.name + "\": the teacher's form needs " +
                                   expected.kind);
        else if (!expected.is(*child))
            context.report.add(kTeacherForm, 0,
                               NarrowString("\"") + expected.name + "\" is not " + expected.kind);
        else
            context.checkGlyphs(child->text(), kTeacherForm, 0);
    }
    const CountedRef<RleSprite>& back = form->background();
    if (!back || back->getSize().w != 320 || back->getSize().h != 240)
        context.report.add(kTeacherForm, 0, "the teacher's form needs a Back of 320 x 240");
}

class SiteCheck {
public:
    SiteCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    void checkPictures() {
        for (const char* name : kSitePictures)
            checkMapPicture(name, 0);
    }

    // Every artifact: its two pictures, a name in the language file, an action the game knows, and a
    // continent that places it.
    void checkArtifacts() {
        CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts");
        if (!artifacts)
            return;
        const int line = lineOfSection(m_lines, "Artifacts");
        for (const NarrowString& id : artifacts->childNames()) {
            CountedRef<Dispatcher> node = Dispatcher::findNode(artifacts.get(), id);
            if (!node)
                continue;
            checkMapPicture("Img\\Artifacts\\" + id, line);
            checkMapPicture("Img\\Inv\\" + id, line);
            NarrowString name, action, map;
            if (readString(*node, "ID", name))
                wantLanguageEntry(name);
            if (readString(*node, "Action", action) && !isKnownAction(action))
                problem(line, "artifact " + id + ": the game knows no action \"" + action + "\"");
            if (!readString(*node, "Map", map))
                problem(line, "artifact " + id + " has no Map: no continent places it");
            else if (!isContinent(map))
                problem(line, "artifact " + id + ": Map \"" + map + "\" names no continent");
        }
    }

    // Each continent's BonusDef as its header reads it, whatever a new game's draws would meet.
    void checkBonusDefs() {
        CountedRef<Dispatcher> maps = Dispatcher::findNode(rootDispatcher(), "Maps");
        for (const NarrowString& id : maps->childNames()) {
            CountedRef<Dispatcher> node = Dispatcher::findNode(maps.get(), id);
            CountedRef<Dispatcher> bonusDef = node ? Dispatcher::findNode(node.get(), "BonusDef") : nullptr;
            if (!bonusDef)
                continue;
            CountedRef<Location> location = makeRef<Location>();
            // A value the header refuses stops a new game: the maps check reports it.
            if (!captureFatal([&] { location->loadHeader(0, id, node); }))
                checkBonusDef(id, location->bonusDef(), location->legends().empty(),
                              lineOfSection(m_lines, id));
        }
    }

    // The cells the population hands out and the teacher's cell: on the grid, where the hero walks.
    void checkSiteCells(const Location& location) {
        CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), "Maps." + location.id());
        if (!node)
            return;
        const int line = lineOfSection(m_lines, location.id());
        forEachChildNode(Dispatcher::findNode(node.get(), "Bonuses"),
                         [&](const NarrowString& name, const CountedRef<Dispatcher>& cell) {
                             checkWalkable(location, *cell, "the bonus cell " + name, line);
                         });
        forEachChildNode(Dispatcher::findNode(node.get(), "Misc"),
                         [&](const NarrowString& name, const CountedRef<Dispatcher>& misc) {
                             NarrowString type;
                             if (readString(*misc, "Type", type) && type == "TeachSpells")
                                 checkWalkable(location, *misc, "the spell teacher " + name, line);
                         });
    }

    // One object to a cell on a new game's map: the hero meets only the first of several.
    void checkSharedCells(const Location& location) {
        const int line = lineOfSection(m_lines, location.id());
        std::map<std::pair<int, int>, NarrowString> taken;
        for (int i = 0; i < location.objectCount(); ++i) {
            const MapObj& object = *location.object(i);
            const NarrowString what =
                object.factory().key() + (object.id().empty() ? "" : " " + object.id()) +
                formatString(" at (%d, %d) on \"%s\"", object.x(), object.y(), location.id().c_str());
            auto [at, fresh] = taken.insert({{object.x(), object.y()}, what});
            if (!fresh)
                problem(line,
                        what + " shares its cell with " + at->second + ": the hero meets only the first");
        }
    }

    void finish() {
        if (!m_missingTexts.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the artifacts' names: " + m_missingTexts);
    }

private:
    void checkBonusDef(const NarrowString& id, const BonusDef& record, bool noLegends, int line) {
        const NarrowString where = "the BonusDef of \"" + id + "\"";
        for (int i = 0; i < kBonusKindCount; ++i) {
            if (record.weights[size_t(i)] == 0)
                problem(line, where + ": " + kWeightKeys[i] + " is 0, so no chest gives that reward");
        }
        for (const RewardRange& range : kRewardRanges)
            if (record.weights[size_t(range.kind)] > 0 && record.*range.max <= record.*range.min)
                problem(line,
                        where + formatString(": %sMax %d is not above %sMin %d, which is all a chest gives",
                                             range.name, record.*range.max, range.name, record.*range.min));
        checkCountRange(where, "Recruits", record.recruitsMin, record.recruitsMax, line);
        checkCountRange(where, "Join", record.joinMin, record.joinMax, line);
        if (record.joinMax > 0 && noLegends)
            problem(line, where + ": bands to join are drawn from the Enemies legends, and there are none");
        if (record.recruitsMax > 0)
            checkRecruitUnits(record, where, line);
        if (!record.nextMap.empty() && !isContinent(record.nextMap))
            problem(line, where + ": NextMap \"" + record.nextMap + "\" names no continent");
    }

    void checkCountRange(const NarrowString& where, const char* name, int min, int max, int line) {
        if ((min != 0 || max != 0) && max <= min)
            problem(line, where + formatString(": %sMax %d is not above %sMin %d", name, max, name, min));
    }

    // Each unit a dwelling may get: one of the roster, written without blanks, with a stock to sell.
    void checkRecruitUnits(const BonusDef& record, const NarrowString& where, int line) {
        for (const NarrowString& unit : record.recruitUnits) {
            if (unit.empty() || unit.find(' ') != NarrowString::npos) {
                problem(line, where + ": the AvailList piece \"" + unit + "\" has blanks or is empty");
                continue;
            }
            const DefUnit* def = nullptr;
            if (auto fatal = captureFatal([&] { def = &findDefUnit(unit); }))
                problem(line, where + ": AvailList names no unit of the roster: " + *fatal);
            else if (def->avail < 1)
                problem(line, where + ": " + unit + " has no Avail, so its dwellings would sell none");
        }
    }

    void checkWalkable(const Location& location, const Dispatcher& node, const NarrowString& what, int line) {
        Point cell;
        if (!readInt(node, "X", cell.x) || !readInt(node, "Y", cell.y))
            return;
        const NarrowString where =
            what + formatString(" (%d, %d) on \"%s\"", cell.x, cell.y, location.id().c_str());
        if (cell.x < 0 || cell.x >= kMapSide || cell.y < 0 || cell.y >= kMapSide)
            problem(line, where + " lies off the map");
        else if (!(location.terrainFlags(cell).flags & kTerrainWalk))
            problem(line,
                    where + formatString(" is terrain %d, where no one walks", location.terrainKind(cell)));
    }

    static bool readInt(const Dispatcher& node, const char* key, int& out) {
        CountedRef<ConfigObject> child = node.findChild(key);
        ConfigValue* value = child ? child->asValue() : nullptr;
        return value && value->getInt(out);
    }

    static bool isContinent(const NarrowString& id) {
        return Dispatcher::findNode(rootDispatcher(), "Maps." + id) != nullptr;
    }

    static bool isKnownAction(const NarrowString& action) {
        if (action == "Leadership*2" || action == "MaxSpellsNum*2" || action == "SpellPower*2")
            return true;
        for (const char* prefix : {"Commission+", "BoatRent=", "Damage", "HitPts"})
            if (action.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    static bool readString(const Dispatcher& node, const char* key, NarrowString& out) {
        CountedRef<ConfigObject> child = node.findChild(key);
        ConfigValue* value = child ? child->asValue() : nullptr;
        return value && value->getString(out);
    }

    void checkMapPicture(const NarrowString& name, int line) {
        m_context.pictures.checkMapCell(name, kFile, line);
    }

    void wantLanguageEntry(const NarrowString& key) {
        if (m_context.languageKeys && !m_context.languageKeys->count(key))
            m_missingTexts += (m_missingTexts.empty() ? "" : ", ") + key;
    }

    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
    NarrowString m_missingTexts;
};

} // namespace

void checkSites(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    ReadBuffer copy = config->buffer;
    // The start-up's systems, then the continents as a new game builds them; the configuration and
    // maps checks report why either stops.
    if (!captureFatal([&] {
            parseConfig(&createRootDispatcher(), copy);
            loadArmyDefs();
            TerrainTable::instance().load();
            // Towns without a spell of their own draw one.
            SpellSystem::instance().load();
        })) {
        checkTeacherForm(context);
        SiteCheck check(context, config->lines);
        check.checkPictures();
        if (Dispatcher::findNode(rootDispatcher(), "Maps")) {
            check.checkArtifacts();
            check.checkBonusDefs();
            // The terrain of the continents alone, then the objects as one new game draws them.
            if (!captureFatal([] {
                    WithoutObjects skipped;
                    World::instance().load();
                }))
                for (int i = 0; i < World::instance().count(); ++i)
                    check.checkSiteCells(*World::instance().location(i));
            if (!captureFatal([] { World::instance().load(); }))
                for (int i = 0; i < World::instance().count(); ++i)
                    check.checkSharedCells(*World::instance().location(i));
        }
        check.finish();
    }
    World::instance().clear();
    SpellSystem::instance().clear();
    TerrainTable::instance().reset();
    clearArmyDefs();
    releaseRootDispatcher();
}
