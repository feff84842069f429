// Shortest paths on the battlefield: a byte grid of blocked and free cells, a breadth-first wave over
// the eight neighbours, and a walk back from the target that picks at random among equal paths.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"

// The steps of one path as step direction indexes (StepDirection.h), first step first, with a
// position that its user moves along.
class PathSteps : public RefObject {
public:
    // Drops the old codes and holds n steps of no step.
    void resize(int n);
    // Writes one code; a position outside the path is ignored.
    void set(int code, int position);
    // The position, held to 0 .. count.
    void setPosition(int p);

    int count() const { return static_cast<int>(m_codes.size()); }
    int position() const { return m_position; }
    // The code at a position; no step outside the path.
    int code(int position) const;

private:
    std::vector<std::uint8_t> m_codes;
    int m_position = 0;
};

// Bytes of the grid: 0 blocked, 255 free and not yet reached, 1..254 the wave distance (start 1).
class PathGrid {
public:
    static constexpr std::uint8_t kBlocked = 0;
    static constexpr std::uint8_t kFree = 255;

    PathGrid() = default;
    PathGrid(int width, int height) { create(width, height); }

    // width x height free cells.
    void create(int width, int height);
    void fill(bool blocked);
    // A cell outside the grid is left alone.
    void set(Point cell, bool blocked);
    // Forgets the last wave: every cell that is not blocked is free again.
    void resetWave();

    // Spreads the wave from the start (entered even when blocked) until the target leaves the
    // queue; true when it was reached. The distances stay in the grid for `trace`.
    bool wave(Point start, Point target);
    // The shortest path from the last wave's start to the target, or null when the wave did not
    // reach it, when it is the start itself or blocked.
    CountedRef<PathSteps> trace(Point target) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(Point cell) const { return Rect{0, 0, m_width, m_height}.contains(cell.x, cell.y); }
    // The byte of a cell; blocked outside the grid.
    std::uint8_t at(Point cell) const;

private:
    std::uint8_t& byte(Point cell) { return m_cells[cell.y * m_width + cell.x]; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_cells;
};

// The wave and, when it reached the target, the walk back to it.
CountedRef<PathSteps> findPath(PathGrid& grid, Point start, Point target);
