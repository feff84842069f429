// The tile ids of one 6 x 5 battlefield, and the random obstacle tile of a regular layout.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/graphics/RleSprite.h"

// Cells are (column 0..5 from the left, row 0..4 from the top), stored row after row. Id 0 is open
// ground; any other id is an obstacle that no squad enters or crosses.
class TacticsGrid : public RefObject {
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 5;

    void fill(int id);
    // A cell outside the field is left alone. Ids are those of the tactics map, 0..255.
    void set(Point cell, int id);
    // The id at a cell; 0 outside the field.
    int at(Point cell) const;
    // The picture of the cell's tile (TacticsMap::tile, so an id without tile ends the program).
    CountedRef<RleSprite> tileImage(Point cell) const;
    // True for a cell on the field that holds open ground.
    bool isEmpty(Point cell) const;

    static bool contains(Point cell) { return Rect{0, 0, kColumns, kRows}.contains(cell.x, cell.y); }

private:
    std::array<std::uint8_t, kColumns * kRows> m_cells{};
};

// 1 or 2, the obstacle tiles of a random layout.
int randomObstacleTile();
