// Reading text maps: symbols, castle stamps, and the checks that keep every cell drawable.
#include "tools/ovmap/MapText.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/randommap/LandCheck.h"

namespace {

// Turns the text of a map into a raw tile grid and gathers every refusal with its place in the
// text. Reading the symbols comes first, and the later passes run only when it found no problem,
// because they index a full 64 x 64 block of symbols. Castles are stamped next, so that the checks
// see blobs and gates in the grid rather than single centres. From then on no pass stops another:
// they append to the same problem list, which is sorted at the end.
constexpr int kSide = kTileGridSide;
constexpr int kBorder = 3;

// Case matters: 'T' is forest and 't' a town. An empty result makes the caller refuse the symbol.
std::optional<std::uint8_t> kindOfSymbol(char c) {
    switch (c) {
    case '~':
        return kRawWater;
    case '.':
        return kRawGrass;
    case '^':
        return kRawMountains;
    case 'T':
        return kRawForest;
    case '%':
        return kRawMarsh;
    case 't':
        return kRawTown;
    case 'C':
        return kRawCastle;
    case 's':
        return kSignpost;
    default:
        return std::nullopt;
    }
}

// Names what a castle would cover. Grass needs no name, since stampCastle asks only about other
// symbols, which leaves 'C' for the default.
const char* nameOfSymbol(char c) {
    switch (c) {
    case '~':
        return "water";
    case '^':
        return "mountains";
    case 'T':
        return "forest";
    case '%':
        return "marsh";
    case 't':
        return "a town";
    case 's':
        return "a signpost";
    default:
        return "another castle";
    }
}

// Column and row counted from 0, row 0 being the first line of the text.
struct Cell {
    int x, r;
};

class MapReader {
public:
    explicit MapReader(MapText& out) : m_out(out) {}

    bool readSymbols(const std::string& text);
    void stampCastles();
    void checkBorder();
    void checkTowns();
    void checkPaths();
    void checkCleanUps();

private:
    void refuse(Cell c, std::string text) { m_out.problems.push_back({c.r + 1, c.x + 1, std::move(text)}); }
    // The text as drawn, where kind() gives the grid as stamped. Needs the 64 full lines that
    // readSymbols has checked.
    char symbol(int x, int r) const { return inTileGrid(x, r) ? m_symbols[r][x] : '~'; }
    std::uint8_t kind(int x, int r) const { return tileAt(m_out.raw, x, r); }
    void stampCastle(Cell centre, int owner);
    int nearCastle(Cell c, int self) const;
    bool reachesSea(Cell start) const;
    void markSea();

    MapText& m_out;
    std::vector<std::string> m_symbols;
    // Centres in reading order; a castle's index here is its number in m_owner.
    std::vector<Cell> m_castles;
    // The castle index whose stamp covers each cell, or -1.
    std::array<std::array<int, kSide>, kSide> m_owner{};
    std::array<std::array<bool, kSide>, kSide> m_sea{};
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            // Without this a line ending in CR LF would count 65 symbols.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A final LF leaves nothing here, so 64 ended lines give 64 and not 65; an empty line in
    // between still counts.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool MapReader::readSymbols(const std::string& text) {
    m_symbols = splitLines(text);
    const size_t before = m_out.problems.size();
    for (int r = 0; r < int(m_symbols.size()) && r < kSide; ++r) {
        const std::string& line = m_symbols[r];
        // The column is where the length goes wrong: 10 symbols are refused at column 11, the
        // first missing one, and 70 at column 65, the first too many.
        if (line.size() != kSide)
            refuse({std::min(int(line.size()), kSide), r},
                   "a line of " + std::to_string(line.size()) + " symbols, not 64");
        for (int x = 0; x < int(line.size()) && x < kSide; ++x) {
            std::optional<std::uint8_t> k = kindOfSymbol(line[x]);
            if (!k)
                refuse({x, r}, std::string("unknown symbol '") + line[x] + "'");
            else
                setTile(m_out.raw, x, r, *k);
        }
    }
    if (m_symbols.size() != kSide)
        refuse({0, std::min(int(m_symbols.size()), kSide)},
               std::to_string(m_symbols.size()) + " lines, not 64");
    return m_out.problems.size() == before;
}

void MapReader::stampCastle(Cell c, int owner) {
    // Six blob cells, then the gate. A centre at x = 10, r = 20 covers columns 9 to 11 of rows 19
    // and 20, with the gate at x = 10, r = 21.
    const int cells[][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
    for (const auto& d : cells) {
        int x = c.x + d[0], r = c.r + d[1];
        // A cell off the map has no place in the text, so the centre is named instead, once for
        // each such cell.
        if (!inTileGrid(x, r)) {
            refuse(c, "a castle off the map");
            continue;
        }
        // Looks at the text, not the grid, so another castle's stamp goes unnoticed here;
        // nearCastle finds those. The centre is exempt, being the 'C' itself.
        char s = symbol(x, r);
        if (s != '.' && !(d[0] == 0 && d[1] == 0))
            refuse({x, r}, std::string("a castle over ") + nameOfSymbol(s));
        m_owner[r][x] = owner;
        // The gate is grass until tiling stamps it again with the rest of the castle.
        setTile(m_out.raw, x, r, d[1] == 1 ? kRawGrass : kRawCastle);
    }
}

void MapReader::stampCastles() {
    // The array starts as zeros, and 0 is a valid castle index: unfilled, every cell would seem to
    // belong to the first castle.
    for (auto& row : m_owner)
        row.fill(-1);
    for (int r = 0; r < kSide; ++r)
        for (int x = 0; x < kSide; ++x)
            if (symbol(x, r) == 'C')
                m_castles.push_back({x, r});
    // All stamps come before the first distance check, so that a castle also sees those after it
    // in the list.
    for (int i = 0; i < int(m_castles.size()); ++i)
        stampCastle(m_castles[i], i);
    // Castles keep one cell of their own around blob and gate, so that tiling finds each blob.
    for (int i = 0; i < int(m_castles.size()); ++i)
        if (int other = nearCastle(m_castles[i], i); other >= 0) {
            Cell o = m_castles[other];
            refuse(m_castles[i], "a castle touching the castle at line " + std::to_string(o.r + 1) +
                                     ", column " + std::to_string(o.x + 1));
        }
}

// Another castle whose blob or gate lies in the 5 x 5 square around this castle's blob, or -1.
int MapReader::nearCastle(Cell c, int self) const {
    // For a centre at x = 10, r = 20 this spans columns 8 to 12 and rows 18 to 22: one cell past
    // the blob at the left, right and top, and one row past the gate at the bottom.
    for (int r = c.r - 2; r <= c.r + 2; ++r)
        for (int x = c.x - 2; x <= c.x + 2; ++x)
            if (inTileGrid(x, r) && m_owner[r][x] >= 0 && m_owner[r][x] != self)
                return m_owner[r][x];
    return -1;
}

void MapReader::checkBorder() {
    for (int r = 0; r < kSide; ++r)
        for (int x = 0; x < kSide; ++x) {
            // With a side of 64 these are rows and columns 0 to 2 and 61 to 63.
            bool outer = x < kBorder || r < kBorder || x >= kSide - kBorder || r >= kSide - kBorder;
            if (outer && kind(x, r) != kRawWater)
                refuse({x, r}, "land in the outer three rows or columns");
        }
}

void MapReader::checkTowns() {
    for (int r = 0; r < kSide; ++r)
        for (int x = 0; x < kSide; ++x) {
            if (kind(x, r) != kRawTown)
                continue;
            // Water across a corner counts too, as the loops take in the eight neighbours.
            bool water = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dx = -1; dx <= 1; ++dx)
                    water |= kind(x + dx, r + dr) == kRawWater;
            if (!water)
                refuse({x, r}, "a town without water beside it");
        }
}

// The sea: water joined to the grid's edge, where boats from other continents can come.
void MapReader::markSea() {
    // One corner is enough to start from: when checkBorder finds nothing, the whole rim is joined
    // water. A lake that does not join it stays unmarked.
    std::vector<Cell> todo{{0, 0}};
    m_sea[0][0] = true;
    while (!todo.empty()) {
        Cell c = todo.back();
        todo.pop_back();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = c.x + dx, r = c.r + dr;
                if (inTileGrid(x, r) && !m_sea[r][x] && kind(x, r) == kRawWater) {
                    // Marked when queued, not when taken out, so that a cell is queued once.
                    m_sea[r][x] = true;
                    todo.push_back({x, r});
                }
            }
    }
}

// Water, mountains, forest and castle blobs block the walk; a gate is grass by now and does not.
bool walkable(std::uint8_t k) {
    return k == kRawGrass || k == kRawMarsh || k == kRawTown || k == kSignpost;
}

// Whether a walk over grass, marsh and towns leads from `start` to a cell beside the sea.
bool MapReader::reachesSea(Cell start) const {
    std::array<std::array<bool, kSide>, kSide> seen{};
    std::vector<Cell> todo{start};
    seen[start.r][start.x] = true;
    while (!todo.empty()) {
        Cell c = todo.back();
        todo.pop_back();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = c.x + dx, r = c.r + dr;
                if (!inTileGrid(x, r) || seen[r][x])
                    continue;
                // Must come before the walkable test, since water is not walkable. A lake cell is
                // not marked as sea and merely blocks.
                if (m_sea[r][x])
                    return true;
                seen[r][x] = true;
                if (walkable(kind(x, r)))
                    todo.push_back({x, r});
            }
    }
    return false;
}

void MapReader::checkPaths() {
    // The searches below read m_sea; before this call it is all false and each of them would fail.
    markSea();
    // A gate off the map was already refused by stampCastle and has no cell to start from.
    for (const Cell& c : m_castles)
        if (inTileGrid(c.x, c.r + 1) && !reachesSea({c.x, c.r + 1}))
            refuse({c.x, c.r + 1}, "a castle gate with no walkable path to the coast");
    for (int r = 0; r < kSide; ++r)
        for (int x = 0; x < kSide; ++x)
            if (kind(x, r) == kRawTown && !reachesSea({x, r}))
                refuse({x, r}, "a town with no walkable path to the coast");
}

const char* patchName(std::uint8_t k) {
    return k == kRawMountains ? "mountains" : k == kRawForest ? "forest" : "marsh";
}

void MapReader::checkCleanUps() {
    for (const LandFault& f : findWaterFaults(m_out.raw)) {
        // The fault may lie on the water or on the land next to it, and the wording follows the
        // kind of the cell named.
        if (kind(f.x, f.r) == kRawWater)
            refuse({f.x, f.r}, "water one cell wide between land that cannot give way (towns, castles or "
                               "patches): the shore tiles cannot draw it");
        else
            refuse({f.x, f.r}, "water beside this cell is one cell wide or meets land across a corner: the "
                               "shore tiles cannot draw it");
    }
    for (const LandFault& f : findPatchFaults(m_out.raw))
        refuse({f.x, f.r}, std::string(patchName(kind(f.x, f.r))) + " not in full 2 x 2 blocks");
}

} // namespace

MapText readMapText(const std::string& text) {
    MapText out;
    MapReader reader(out);
    if (reader.readSymbols(text)) {
        reader.stampCastles();
        reader.checkBorder();
        reader.checkTowns();
        reader.checkPaths();
        reader.checkCleanUps();
    }
    // Stable, so that several problems at one cell stay in the order of the passes.
    std::stable_sort(out.problems.begin(), out.problems.end(), [](const auto& a, const auto& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return out;
}
