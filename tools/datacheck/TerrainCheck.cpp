// The terrain of ov.ini read as the game reads it: the kinds and their palette, a 48 x 48 tile for
// every kind, every kind the map makers write, and every dwelling kind the unit sources name.
#include <algorithm>

#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "game/randommap/Autotile.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr Size kTileSize{48, 48};

// Each method reads the shared TerrainTable, which must be loaded before the call and not yet
// reset; checkDwellings also needs the configuration root. The context and the lines are held by
// reference, so both must outlive the object.
class TerrainCheck {
public:
    TerrainCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines), m_terrains(lineOfSection(lines, "Terrains")) {}

    void checkTiles() {
        const TerrainTable& table = TerrainTable::instance();
        for (int n = 0; n < table.count(); ++n) {
            // Kind numbers may have holes: undefined ones below count() are passed over here, and
            // checkKinds reports those that the map makers need.
            if (!table.isDefined(n))
                continue;
            // The number is padded to three digits, so kind 7 looks for the picture Terr\007.
            const NarrowString name = formatString("Terr\\%03d", n);
            const DWORD color = table.kind(n).color;
            if (color == 0xFF000000 || color == 0xFFFFFFFF)
                problem(lineOfKind(n),
                        formatString("terrain %d is %s on the overview map, which shows unexplored "
                                     "cells black and the hero white",
                                     n, color == 0xFF000000 ? "black" : "white"));
            // getImage below runs only for a picture that passed this check.
            if (!m_context.pictures.check(name, kFile, lineOfKind(n)))
                continue;
            Size size = getImage(name)->getSize();
            if (size != kTileSize)
                problem(lineOfKind(n), formatString("\"%s\" is %d x %d, not a 48 x 48 map cell", name.c_str(),
                                                    size.w, size.h));
        }
    }

    void checkKinds() {
        const TerrainTable& table = TerrainTable::instance();
        for (int n : autotileKinds())
            if (!table.isDefined(n))
                problem(m_terrains,
                        formatString("terrain %d, which the map makers write, is not defined", n));
        if (table.kind(0).flags & kTerrainWalk)
            problem(lineOfKind(0), "terrain 0, the water around every map, lets the hero walk");
    }

    // The units are loaded here, since checkTerrain loads only the terrains, and are cleared again
    // after the loop.
    void checkDwellings() {
        if (auto fatal = captureFatal(loadArmyDefs))
            return; // the unit roster's own check names it
        for (int i = 0; i < unitSourceCount(); ++i) {
            const UnitSource& source = *unitSourceAt(i);
            // A negative terr names no terrain and is passed over; 0 is a real kind and is looked
            // up.
            if (source.terr >= 0 && !TerrainTable::instance().isDefined(source.terr))
                problem(
                    lineOfSection(m_lines, source.id),
                    formatString("unit source \"%s\" has its dwellings on terrain %d, which is not defined",
                                 source.id.c_str(), source.terr));
        }
        clearArmyDefs();
    }

private:
    // The line that opens kind n below "Terrains", or the "Terrains" line itself.
    int lineOfKind(int n) const {
        const NarrowString name = std::to_string(n);
        std::vector<NumberedLine> below;
        for (const NumberedLine& line : m_lines)
            if (line.number >= m_terrains)
                below.push_back(line);
        int line = lineOfSection(below, name);
        return line ? line : m_terrains;
    }

    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
    int m_terrains;
};

} // namespace

void checkTerrain(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    const std::vector<NumberedLine>& lines = config->lines;
    ReadBuffer copy = config->buffer;
    // A syntax error is named by the configuration's own check.
    if (!captureFatal([&] { parseConfig(&createRootDispatcher(), copy); })) {
        if (auto fatal = captureFatal([] { TerrainTable::instance().load(); })) {
            context.report.add(kFile, 0, "the game's reading of the terrains stops: " + *fatal);
        } else {
            TerrainCheck check(context, lines);
            check.checkKinds();
            check.checkTiles();
            check.checkDwellings();
        }
    }
    // Reached after a failed parse or load as well, so that whatever was read by then is dropped
    // too.
    TerrainTable::instance().reset();
    releaseRootDispatcher();
}
