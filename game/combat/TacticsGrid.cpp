// The battlefield's tile grid.
#include "game/combat/TacticsGrid.h"

#include "engine/core/Random.h"
#include "engine/graphics/ImageCache.h"
#include "game/combat/TacticsMap.h"

namespace {

// Cells lie row after row: (2, 3) is byte 3 * 6 + 2 = 20. Check contains first: (6, 0) would give
// 6, the byte of (0, 1).
size_t indexOf(Point cell) {
    return static_cast<size_t>(cell.y * TacticsGrid::kColumns + cell.x);
}

} // namespace

void TacticsGrid::fill(int id) {
    m_cells.fill(static_cast<std::uint8_t>(id));
}

void TacticsGrid::set(Point cell, int id) {
    if (contains(cell))
        m_cells[indexOf(cell)] = static_cast<std::uint8_t>(id);
}

int TacticsGrid::at(Point cell) const {
    return contains(cell) ? m_cells[indexOf(cell)] : 0;
}

CountedRef<RleSprite> TacticsGrid::tileImage(Point cell) const {
    return getImage(TacticsMap::tile(at(cell)).image);
}

// Not the same as at(cell) == 0, which also holds outside the field.
bool TacticsGrid::isEmpty(Point cell) const {
    return contains(cell) && m_cells[indexOf(cell)] == 0;
}

int randomObstacleTile() {
    return randomInt(2) + 1;
}
