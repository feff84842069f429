// A continent's terrain: 64 x 64 cells of a terrain kind and an unexplored bit, and map distances.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/RefObject.h"
#include "engine/core/Stream.h"

constexpr int kMapSide = 64;
constexpr int kMapCells = kMapSide * kMapSide;
// Bit 7 of a cell: the hero has not seen it yet; bits 0..6 are the terrain kind.
constexpr std::uint8_t kCellUnexplored = 0x80;
constexpr std::uint8_t kCellKindMask = 0x7F;

// Cell (x, y), y growing upwards, is byte (63 - y) * 64 + x: the block runs from the top row down,
// which is also the layout of a ".ovmap" terrain file.
class MapGrid : public RefObject {
public:
    static Size size() { return {kMapSide, kMapSide}; }
    // Whether the point is one of the grid's cells.
    static bool contains(Point p);

    // The cell byte; 0 (kind 0, explored) for a point outside the grid, which neighbour scans rely on.
    std::uint8_t cell(Point p) const;
    // Sets the kind bits and keeps the unexplored bit; the point must lie in the grid.
    void setTerrain(Point p, int kind);
    // Clears the unexplored bit over the 5 x 5 square around the point, inside the grid.
    void revealAround(Point p);
    void hideAll();

    // Takes a terrain file's bytes: exactly 4096 ("Invalid map size: <file> (<n> bytes)"), each of
    // a kind that "Terrains" defines ("Invalid terrain <k> at (<x>, <y>) in <file>"); bit 7 is
    // dropped. Checked before anything is copied, so a refused file leaves the grid as it was.
    void loadBlob(const ReadBuffer& buffer, const NarrowString& file);

    // The grid record of saved games: u32 4096, then the cells with their unexplored bits. A record
    // of another size or with a kind that "Terrains" does not define is a damaged save.
    void save(Stream& stream) const;
    void load(Stream& stream);

    // Draws the picture "Terr\NNN" of the cell's kind with its top-left corner at `screen`.
    void drawCell(Point cell, Point screen) const;

    const std::array<std::uint8_t, kMapCells>& bytes() const { return m_cells; }

private:
    std::array<std::uint8_t, kMapCells> m_cells{};
};

// The larger of the two coordinate differences: the adventure map's distance.
int chebyshevDistance(Point a, Point b);

// The text of a grid whose size is wrong, or of the first cell whose kind is not defined; empty when
// the bytes make a valid grid. `file` names the source in the text.
NarrowString mapBytesProblem(const std::uint8_t* bytes, std::uint32_t size, const NarrowString& file);
