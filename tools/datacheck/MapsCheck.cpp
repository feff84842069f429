// The continents of ov.ini read as a new game reads them: the world with its terrain files, arrival
// cells on water, the icons, the units of every legend, armies from the def strings and the continents'
// names in the language file.
#include <map>

#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "game/world/Army.h"
#include "game/world/Location.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/WithoutObjects.h"

namespace {

constexpr char kFile[] = "ov.ini";

class MapsCheck {
public:
    MapsCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // The configuration, units and terrains as the start-up reads them (their own checks report a
    // failure there), then the world as a new game builds it; false when the game would stop.
    bool load(const ReadBuffer& buffer) {
        ReadBuffer copy = buffer;
        if (captureFatal([&] {
                parseConfig(&createRootDispatcher(), copy);
                loadArmyDefs();
                TerrainTable::instance().load();
                // Towns without a spell of their own draw one.
                SpellSystem::instance().load();
            }))
            return false;
        if (!Dispatcher::findNode(rootDispatcher(), "Maps")) {
            problem(0, "no \"Maps\" section: a new game would have no continent");
            return false;
        }
        if (auto fatal = captureFatal([] { World::instance().load(); })) {
            problem(lineOfSection(m_lines, "Maps"),
                    "a new game's reading of the continents stops: " + *fatal);
            // The continents' own keys, terrain and legends can still be checked without their objects.
            return !captureFatal([] {
                WithoutObjects skipped;
                World::instance().load();
            });
        }
        return true;
    }

    void checkContinent(const Location& location) {
        const int line = lineOfSection(m_lines, location.id());
        if (m_context.languageKeys && !m_context.languageKeys->count(location.id()))
            m_unnamed += (m_unnamed.empty() ? "" : ", ") + location.id();
        Point arrival = location.arrival();
        if (!(location.terrainFlags(arrival).flags & kTerrainSwim))
            problem(line,
                    formatString("the arrival cell (%d, %d) of \"%s\" is terrain %d, where no boat sails",
                                 arrival.x, arrival.y, location.id().c_str(), location.terrainKind(arrival)));
        m_context.pictures.check(location.enemyIconName(), kFile, line);
        m_context.pictures.check(location.mapIconName(), kFile, line);
        if (checkLegends(location, line)) {
            tryArmy(location, location.stdDef(), line);
            tryArmy(location, location.castleDef(), line);
        }
    }

    // What several continents share is reported once: the missing names, and each unit the legends
    // name that the game does not have.
    void finish() {
        if (!m_unnamed.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the continents of ov.ini: " + m_unnamed);
        for (const auto& [fatal, failure] : m_unitFailures)
            problem(failure.line,
                    "the legends name a unit the game does not have: " + fatal + " (" + failure.where + ")");
    }

private:
    struct UnitFailure {
        int line = 0;
        NarrowString where;
    };

    // Every legend's entries: a unit the game has, and a squad of at least one. False when a unit is
    // missing, so that no army would be made.
    bool checkLegends(const Location& location, int line) {
        bool whole = true;
        const LegendList& legends = location.legends();
        for (size_t n = 0; n < legends.size(); ++n)
            for (const Legend::Entry& entry : legends[n]->entries()) {
                if (entry.count < 1)
                    problem(line, formatString("legend %zu of \"%s\" has %d %s", n, location.id().c_str(),
                                               entry.count, entry.unitId.c_str()));
                if (auto fatal = captureFatal([&] { findDefUnit(entry.unitId); })) {
                    UnitFailure& failure = m_unitFailures[*fatal];
                    failure.line = failure.where.empty() ? line : failure.line;
                    failure.where += formatString("%s%s legend %zu", failure.where.empty() ? "" : ", ",
                                                  location.id().c_str(), n);
                    whole = false;
                }
            }
        return whole;
    }

    void tryArmy(const Location& location, const NarrowString& def, int line) {
        if (auto fatal = captureFatal([&] { location.makeArmy(def); }))
            problem(line, "no army of \"" + def + "\" on \"" + location.id() + "\": " + *fatal);
    }

    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
    NarrowString m_unnamed;
    std::map<NarrowString, UnitFailure> m_unitFailures;
};

} // namespace

void checkMaps(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    const std::vector<NumberedLine>& lines = config->lines;
    MapsCheck check(context, lines);
    if (check.load(config->buffer)) {
        for (int i = 0; i < World::instance().count(); ++i)
            check.checkContinent(*World::instance().location(i));
        check.finish();
    }
    World::instance().clear();
    SpellSystem::instance().clear();
    TerrainTable::instance().reset();
    clearArmyDefs();
    releaseRootDispatcher();
}
