// Checks of a generated set that share nothing with the generator but its output and the data.
#include "tools/mapgen/MapInvariants.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"
#include "game/randommap/MapIniText.h"
#include "game/randommap/RandomMapGenerator.h"
#include "game/randommap/RandomMapNames.h"
#include "game/world/TerrainTable.h"
#include "platform/DeviceRoot.h"

namespace {

// Collects a text for each broken rule it finds instead of stopping at the first.
// checkRandomMapSet formats the set as map.ini, parses that text back, and gives each continent's
// positions to ContinentChecks, which compares them with the tile grid and tests the grown lists.
// The last of its checks builds a FlagReach, which floods the grid by terrain flags to find what
// the hero can get to. The flags and pictures come from loadTerrainFacts, which has to run first.
constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// A position of map.ini with the tile it must stand on.
struct Site {
    GridCell cell;
    int tile;
    std::string name;
};

// Holds references only, so the row, continent, facts and problem list must outlive it;
// checkRandomMapSet makes one and runs it within a single expression. No check depends on another
// having passed, and their order only sets the order of the texts.
class ContinentChecks {
public:
    ContinentChecks(int index, const ContinentRow& row, const GrownContinent& continent,
                    const TerrainFacts& facts, std::vector<std::string>& problems)
        : m_index(index), m_row(row), m_continent(continent), m_facts(facts), m_problems(problems) {}

    void run(const std::vector<Site>& sites) {
        checkBandAndKinds();
        checkCounts();
        checkCastles();
        checkPatches();
        checkLand();
        checkSites(sites);
        checkReach(sites);
    }

private:
    int tile(int x, int r) const { return tileAt(m_continent.grid.tiles(), x, r); }
    bool flag(int x, int r, int f) const {
        return inTileGrid(x, r) && (m_facts.flags[tile(x, r) & 0x7F] & f);
    }

    void problem(const std::string& text) {
        m_problems.push_back(std::string(randomContinentId(m_index)) + ": " + text);
    }

    void checkBandAndKinds() {
        for (int x = 0; x < kTileGridSide; ++x)
            for (int r = 0; r < kTileGridSide; ++r) {
                const int kind = tile(x, r);
                if (!ContinentGrid::inner(x, r) && !inTileFamily(kRawWater, std::uint8_t(kind)))
                    problem(formatString("land %d in the outer band at (%d, %d)", kind, x, r));
                // The range test comes first because the fact tables have 128 entries. A tile of
                // 130 is reported here, whereas FlagReach masks it to 2 and carries on.
                if (kind > 127 || !m_facts.defined[kind] || !m_facts.pictured[kind])
                    problem(formatString("kind %d at (%d, %d) has no Terrains entry or picture", kind, x, r));
            }
    }

    void checkCounts() {
        // The first continent has one castle more than its row says, the king's, and one more
        // bonus-list spot. A first row with 5 castles and 10 bonuses must give 6 castles, 5 towns
        // and 11 spots; armies get no extra.
        const int first = m_row.isFirst() ? 1 : 0;
        auto expect = [&](const char* what, std::size_t count, int wanted) {
            if (count != static_cast<std::size_t>(wanted))
                problem(formatString("%zu %s, not %d", count, what, wanted));
        };
        expect("castles", m_continent.castles.size(), m_row.castles + first);
        expect("towns", m_continent.towns.size(), m_row.castles);
        expect("bonus-list spots", m_continent.bonuses.size(), m_row.bonuses + first);
        expect("army spots", m_continent.armies.size(), m_row.armies);
        // `expect` reports a wrong count but does not stop, so both lists may still be empty here.
        if (first && !m_continent.towns.empty() && !m_continent.castles.empty()) {
            // The king's castle is the last of the list, which checkReach relies on too. Town 0
            // lies one column right and one row down: a king at (20, 30) needs it at (21, 31).
            const GridCell king = m_continent.castles.back();
            if (!(m_continent.towns[0] == GridCell{king.x + 1, king.r + 1}))
                problem("town 0 is not right of the king's gate");
        }
    }

    void checkCastles() {
        // Each entry is a column offset, a row offset and the tile wanted there. The castle covers
        // two rows of three around its centre and one more cell under it: a castle at (10, 20) has
        // 10 on its own cell and 13 at (10, 21).
        const int stamp[7][3] = {{-1, -1, 7}, {0, -1, 9}, {1, -1, 11}, {-1, 0, 8},
                                 {0, 0, 10},  {1, 0, 12}, {0, 1, 13}};
        for (GridCell c : m_continent.castles)
            for (const auto& s : stamp)
                if (tile(c.x + s[0], c.r + s[1]) != s[2])
                    problem(formatString("castle at (%d, %d): %d where %d belongs", c.x, c.r,
                                         tile(c.x + s[0], c.r + s[1]), s[2]));
    }

    // Tries the four 2 x 2 blocks that contain the cell, by their upper left corners: for (5, 9)
    // these are (4, 8), (4, 9), (5, 8) and (5, 9). One block wholly of the family is enough.
    bool inFullBlock(std::uint8_t family, int x, int r) const {
        for (int dx = -1; dx <= 0; ++dx)
            for (int dr = -1; dr <= 0; ++dr) {
                bool full = true;
                for (int bx = 0; bx < 2; ++bx)
                    for (int br = 0; br < 2; ++br)
                        full = full && inTileFamily(family, std::uint8_t(tile(x + dx + bx, r + dr + br)));
                if (full)
                    return true;
            }
        return false;
    }

    // Each family is tested by itself, so a forest cell whose block is completed by mountains
    // still counts as broken.
    void checkPatches() {
        for (int x = 0; x < kTileGridSide; ++x)
            for (int r = 0; r < kTileGridSide; ++r)
                for (std::uint8_t family : {kRawMountains, kRawForest, kRawMarsh})
                    if (inTileFamily(family, std::uint8_t(tile(x, r))) && !inFullBlock(family, x, r))
                        problem(
                            formatString("patch cell %d at (%d, %d) is in no 2 x 2 block", tile(x, r), x, r));
    }

    // Counts the inner square only, as land in the outer band is already a problem of its own.
    // Anything outside the water family counts as land, and the target is an upper limit: a
    // smaller continent passes.
    void checkLand() {
        int land = 0;
        for (int x = kInnerFirst; x <= kInnerLast; ++x)
            for (int r = kInnerFirst; r <= kInnerLast; ++r)
                land += !inTileFamily(kRawWater, std::uint8_t(tile(x, r)));
        if (land > RandomMapGenerator::landTarget(m_row))
            problem(formatString("%d land cells, above the target %d", land,
                                 RandomMapGenerator::landTarget(m_row)));
    }

    void checkSites(const std::vector<Site>& sites) {
        // One set serves all the lists, so a town and an army spot on the same cell collide too.
        // The site met second is the one reported.
        std::set<std::pair<int, int>> taken;
        for (const Site& s : sites) {
            if (tile(s.cell.x, s.cell.r) != s.tile)
                problem(formatString("%s at (%d, %d) stands on %d, not %d", s.name.c_str(), s.cell.x,
                                     s.cell.r, tile(s.cell.x, s.cell.r), s.tile));
            if (!taken.insert({s.cell.x, s.cell.r}).second)
                problem(formatString("%s shares (%d, %d)", s.name.c_str(), s.cell.x, s.cell.r));
        }
    }

    // Defined below FlagReach, because its body needs that class complete.
    void checkReach(const std::vector<Site>& sites);

    int m_index;
    const ContinentRow& m_row;
    const GrownContinent& m_continent;
    const TerrainFacts& m_facts;
    std::vector<std::string>& m_problems;
};

// The hero's reach by the Terrains flags: on foot over Walk cells that hold no object, by boat over
// Swim cells joined to the outer band; a site is visited from any cell beside it.
class FlagReach {
public:
    // Marks the objects and the sea but walks nowhere: until walkFrom or sail is called, visited()
    // is false for every cell.
    FlagReach(const ContinentGrid& grid, const TerrainFacts& facts, const std::vector<Site>& sites)
        : m_grid(grid), m_facts(facts) {
        for (const Site& s : sites)
            m_object[index(s.cell)] = true;
        markSea();
    }

    // A start that is no Walk cell or holds an object is refused by enter(), and then nothing is
    // reached from it.
    void walkFrom(GridCell c) {
        enter(c.x, c.r);
        spread();
    }

    // Adds to what was already walked. The hero may land from any sea cell, so each Walk cell on
    // the shore without an object becomes a new start. The boat stays available afterwards, which
    // changes the answers of visited().
    void sail() {
        m_boat = true;
        for (int x = 0; x < kTileGridSide; ++x)
            for (int r = 0; r < kTileGridSide; ++r)
                if (m_sea[index({x, r})])
                    for (const auto& d : kNeighbours)
                        enter(x + d[0], r + d[1]);
        spread();
    }

    // The cell itself is never asked about, since objects block walking and a site would always
    // fail.
    bool visited(GridCell c) const {
        for (const auto& d : kNeighbours) {
            const GridCell n{c.x + d[0], c.r + d[1]};
            // The range test guards the index. With a boat, the space beyond the grid counts as
            // sea, so a site at (0, 0) is visited from there.
            if (!inTileGrid(n.x, n.r) ? m_boat : (m_walked[index(n)] || (m_boat && m_sea[index(n)])))
                return true;
        }
        return false;
    }

    // Tells whether a boat could lie beside the cell, regardless of whether the hero has one.
    bool besideSea(GridCell c) const {
        for (const auto& d : kNeighbours) {
            const GridCell n{c.x + d[0], c.r + d[1]};
            if (!inTileGrid(n.x, n.r) || m_sea[index(n)])
                return true;
        }
        return false;
    }

private:
    static int index(GridCell c) { return ContinentGrid::index(c.x, c.r); }
    // The mask keeps the index within the 128 flags whatever the tile is.
    int flags(int x, int r) const { return m_facts.flags[m_grid.at(x, r) & 0x7F]; }

    // Starts from every Swim cell of the outer band at once and spreads through Swim cells,
    // diagonals included. A lake closed in by land is never met and so is no sea.
    void markSea() {
        std::vector<GridCell> pending;
        for (int x = 0; x < kTileGridSide; ++x)
            for (int r = 0; r < kTileGridSide; ++r)
                if (!ContinentGrid::inner(x, r) && (flags(x, r) & kTerrainSwim)) {
                    m_sea[index({x, r})] = true;
                    pending.push_back({x, r});
                }
        while (!pending.empty()) {
            const GridCell c = pending.back();
            pending.pop_back();
            for (const auto& d : kNeighbours) {
                const GridCell n{c.x + d[0], c.r + d[1]};
                if (inTileGrid(n.x, n.r) && !m_sea[index(n)] && (flags(n.x, n.r) & kTerrainSwim)) {
                    m_sea[index(n)] = true;
                    pending.push_back(n);
                }
            }
        }
    }

    // The single gate for walked cells. The range test must come first, as the others index by the
    // cell. Marking a cell when it is queued, not when it is taken out, queues it at most once, so
    // spread() ends.
    void enter(int x, int r) {
        if (!inTileGrid(x, r) || m_walked[index({x, r})] || m_object[index({x, r})] ||
            !(flags(x, r) & kTerrainWalk))
            return;
        m_walked[index({x, r})] = true;
        m_pending.push_back({x, r});
    }

    // Takes the newest cell first; the order does not change which cells are reached in the end.
    void spread() {
        while (!m_pending.empty()) {
            const GridCell c = m_pending.back();
            m_pending.pop_back();
            for (const auto& d : kNeighbours)
                enter(c.x + d[0], c.r + d[1]);
        }
    }

    const ContinentGrid& m_grid;
    const TerrainFacts& m_facts;
    std::array<bool, ContinentGrid::kCells> m_object{};
    std::array<bool, ContinentGrid::kCells> m_sea{};
    std::array<bool, ContinentGrid::kCells> m_walked{};
    std::vector<GridCell> m_pending;
    bool m_boat = false;
};

// The first continent starts on foot at the gate of the king's castle, the last of the list. The
// others start with the boat, as does a first continent without castles.
void ContinentChecks::checkReach(const std::vector<Site>& sites) {
    FlagReach reach(m_continent.grid, m_facts, sites);
    if (m_row.isFirst() && !m_continent.castles.empty()) {
        reach.walkFrom(castleGate(m_continent.castles.back()));
        bool harbour = false;
        for (GridCell town : m_continent.towns)
            harbour = harbour || (reach.visited(town) && reach.besideSea(town));
        // The boat is granted only if some town is both reached on foot and beside the sea.
        // Without one, sites across the water are reported as unreachable.
        if (harbour)
            reach.sail();
    } else {
        reach.sail();
    }
    for (const Site& s : sites)
        if (!reach.visited(s.cell))
            problem(formatString("%s at (%d, %d) cannot be reached", s.name.c_str(), s.cell.x, s.cell.r));
}

std::optional<GridCell> cellAt(const Dispatcher& node) {
    int x = 0, y = 0;
    ConfigValue* vx = Dispatcher::findValue(&node, "X");
    ConfigValue* vy = Dispatcher::findValue(&node, "Y");
    if (!vx || !vy || !vx->getInt(x) || !vy->getInt(y))
        return std::nullopt;
    // map.ini counts Y from the bottom and the grid counts rows from the top: Y = 0 is row 63, and
    // Y = 63 is row 0.
    return GridCell{x, 63 - y};
}

// The positions of one continent's map.ini block with the tile each must stand on.
std::vector<Site> sitesOf(const Dispatcher& block, std::vector<std::string>& problems, const char* id) {
    std::vector<Site> sites;
    // The tile wanted under every entry of a list; -1 means that it depends on the entry's name.
    const std::pair<const char*, int> lists[] = {
        {"Towns", kRawTown}, {"Castles", 10}, {"Bonuses", kRawGrass}, {"Armies", kRawGrass}, {"Misc", -1}};
    for (const auto& [list, tile] : lists) {
        CountedRef<Dispatcher> node = Dispatcher::findNode(&block, list);
        if (!node)
            continue;
        for (NarrowString name = node->firstChildName(); !name.empty(); name = node->nextChildName(name)) {
            CountedRef<Dispatcher> entry = Dispatcher::findNode(node.get(), name);
            std::optional<GridCell> cell = entry ? cellAt(*entry) : std::nullopt;
            if (!cell) {
                // An entry without a position is reported here and dropped, so the later checks
                // see complete sites only.
                problems.push_back(formatString("%s: %s.%s has no X and Y", id, list, name.c_str()));
                continue;
            }
            // The king's castle stands on its centre tile, the teacher on plain land.
            const int wanted = tile >= 0 ? tile : name == kKingsCastleId ? 10 : kRawGrass;
            sites.push_back({*cell, wanted, NarrowString(list) + "." + name});
        }
    }
    return sites;
}

} // namespace

bool loadTerrainFacts(const std::string& hostRoot, TerrainFacts& facts, std::string& error) {
    // The root must be set before hostPathOf, which looks names up under it.
    platform::setDeviceRoot(hostRoot);
    std::optional<std::string> ini = platform::hostPathOf(u"ov.ini");
    std::ifstream in(ini.value_or(""), std::ios::binary);
    if (!ini || !in) {
        error = "no ov.ini in " + hostRoot;
        return false;
    }
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Bad terrain data ends the program through the fatal-error path, as it ends the game.
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    ReadBuffer buffer = bufferFromText(text);
    parseConfig(root.get(), buffer);
    TerrainTable::instance().load(root.get());
    // Copies what the shared table says about every kind, defined or not, so that the checks need
    // only `facts` once the table is reset.
    for (int kind = 0; kind < 128; ++kind) {
        facts.flags[kind] = TerrainTable::instance().kind(kind).flags;
        facts.defined[kind] = TerrainTable::instance().isDefined(kind);
        // Kind 7 looks for "Terr\007.s16". Opening the file is the whole test; the picture is not
        // decoded.
        std::optional<std::string> picture =
            platform::hostPathOf(toWide(formatString("Terr\\%03d.s16", kind)));
        facts.pictured[kind] = picture && std::ifstream(*picture).good();
    }
    TerrainTable::instance().reset();
    return true;
}

// `rows` and `continents` run in parallel: row i describes continent i, so there must be at least
// as many rows as continents.
std::vector<std::string> checkRandomMapSet(std::span<const ContinentRow> rows,
                                           const std::vector<GrownContinent>& continents,
                                           const TerrainFacts& facts) {
    std::vector<std::string> problems;
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    ReadBuffer buffer = bufferFromText(formatMapIni(rows, continents));
    parseConfig(root.get(), buffer);
    for (std::size_t i = 0; i < continents.size(); ++i) {
        const char* id = randomContinentId(static_cast<int>(i));
        CountedRef<Dispatcher> block = Dispatcher::findNode(root.get(), NarrowString("Maps.") + id);
        // A missing block gets one text, and the continent's other checks are skipped.
        if (!block) {
            problems.push_back(NarrowString(id) + ": no block in map.ini");
            continue;
        }
        // sitesOf adds its texts to the same list before run() starts, so unreadable positions
        // come ahead of the continent's other problems.
        ContinentChecks(static_cast<int>(i), rows[i], continents[i], facts, problems)
            .run(sitesOf(*block, problems, id));
    }
    return problems;
}
