// The terrain grid of one continent: cell access, exploring, terrain files and cell pictures.
#include "game/world/MapGrid.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/FatalError.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/SaveErrors.h"
#include "game/world/TerrainTable.h"

namespace {

bool inGrid(Point p) {
    return p.x >= 0 && p.x < kMapSide && p.y >= 0 && p.y < kMapSide;
}

// The top row comes first: (0, 63) is byte 0, (0, 0) is 4032 and (63, 0) is 4095. The point is not
// checked here, so callers must know that it lies in the grid.
int indexOf(Point p) {
    return (kMapSide - 1 - p.y) * kMapSide + p.x;
}

} // namespace

// The size is tested before any byte is touched, so `bytes` may be null when the size is wrong;
// load relies on that.
NarrowString mapBytesProblem(const std::uint8_t* bytes, std::uint32_t size, const NarrowString& file) {
    if (size != kMapCells)
        return formatString("Invalid map size: %s (%u bytes)", file.c_str(), size);
    const TerrainTable& table = TerrainTable::instance();
    for (int i = 0; i < kMapCells; ++i) {
        // Bit 7 is masked off, so saved cells pass whether explored or not. The text turns the
        // index back into a cell: byte 65 is (1, 62).
        int kind = bytes[i] & kCellKindMask;
        if (!table.isDefined(kind))
            return formatString("Invalid terrain %d at (%d, %d) in %s", kind, i % kMapSide,
                                kMapSide - 1 - i / kMapSide, file.c_str());
    }
    return {};
}

bool MapGrid::contains(Point p) {
    return inGrid(p);
}

std::uint8_t MapGrid::cell(Point p) const {
    return inGrid(p) ? m_cells[indexOf(p)] : 0;
}

void MapGrid::setTerrain(Point p, int kind) {
    std::uint8_t& c = m_cells[indexOf(p)];
    // A cell 0x85 given kind 3 becomes 0x83: still unexplored, with only the kind changed.
    c = std::uint8_t((c & kCellUnexplored) | (kind & kCellKindMask));
}

void MapGrid::revealAround(Point p) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            Point q{p.x + dx, p.y + dy};
            // Near an edge the square is cut off: around (0, 0) only 9 of the 25 cells are in the
            // grid.
            if (inGrid(q))
                m_cells[indexOf(q)] &= std::uint8_t(~kCellUnexplored);
        }
}

void MapGrid::hideAll() {
    for (std::uint8_t& c : m_cells)
        c |= kCellUnexplored;
}

void MapGrid::loadBlob(const ReadBuffer& buffer, const NarrowString& file) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
    NarrowString problem = mapBytesProblem(bytes, buffer.size(), file);
    if (!problem.empty())
        fatalErrorText(problem);
    // With bit 7 dropped, every cell counts as explored until hideAll is called.
    for (int i = 0; i < kMapCells; ++i)
        m_cells[i] = bytes[i] & kCellKindMask;
}

void MapGrid::save(Stream& stream) const {
    const std::uint8_t size[4] = {kMapCells & 0xFF, kMapCells >> 8 & 0xFF, 0, 0};
    stream.write(size, 4);
    stream.write(m_cells.data(), kMapCells);
}

void MapGrid::load(Stream& stream) {
    std::uint8_t size[4];
    stream.read(size, 4);
    // The last byte is made unsigned before the shift, since as an int a value from 128 up would
    // run into the sign bit.
    const std::uint32_t n = size[0] | size[1] << 8 | size[2] << 16 | std::uint32_t(size[3]) << 24;
    if (n != kMapCells)
        failCorruptSave(stream, mapBytesProblem(nullptr, n, stream.name()));
    // The cells go into a local array first, so a record with an undefined kind never reaches
    // m_cells.
    std::array<std::uint8_t, kMapCells> cells;
    stream.read(cells.data(), kMapCells);
    NarrowString problem = mapBytesProblem(cells.data(), kMapCells, stream.name());
    if (!problem.empty())
        failCorruptSave(stream, problem);
    m_cells = cells;
}

void MapGrid::drawCell(Point cell, Point screen) const {
    int kind = this->cell(cell) & kCellKindMask;
    getImage(formatString("Terr\\%03d", kind))->draw(screen, kDrawNormal);
}

// A diagonal step counts as one: from (1, 1) to (4, 3) the distance is 3, not 5.
int chebyshevDistance(Point a, Point b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}
