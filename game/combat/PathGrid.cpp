// The battlefield path finder.
#include "game/combat/PathGrid.h"

#include <algorithm>
#include <deque>

#include "engine/core/Random.h"
#include "game/combat/StepDirection.h"

namespace {

constexpr int kNeighbourCount = 8;

// The order in which the wave and the walk back visit the neighbours of a cell.
constexpr Point kWaveNeighbours[kNeighbourCount] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                                    {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
// The step from a predecessor found at wave neighbour i back to the cell: the opposite direction.
constexpr std::uint8_t kStepFromNeighbour[kNeighbourCount] = {2, 1, 0, 4, 3, 7, 6, 5};

Point neighbour(Point cell, int i) {
    return {cell.x + kWaveNeighbours[i].x, cell.y + kWaveNeighbours[i].y};
}

} // namespace

void PathSteps::resize(int n) {
    m_codes.assign(static_cast<size_t>(std::max(n, 0)), kNoStep);
    m_position = std::min(m_position, count());
}

void PathSteps::set(int code, int position) {
    if (position >= 0 && position < count())
        m_codes[static_cast<size_t>(position)] = static_cast<std::uint8_t>(code);
}

void PathSteps::setPosition(int p) {
    m_position = std::clamp(p, 0, count());
}

int PathSteps::code(int position) const {
    return position >= 0 && position < count() ? m_codes[static_cast<size_t>(position)] : kNoStep;
}

void PathGrid::create(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), kFree);
}

void PathGrid::fill(bool blocked) {
    std::fill(m_cells.begin(), m_cells.end(), blocked ? kBlocked : kFree);
}

void PathGrid::set(Point cell, bool blocked) {
    if (contains(cell))
        byte(cell) = blocked ? kBlocked : kFree;
}

void PathGrid::resetWave() {
    for (std::uint8_t& b : m_cells) {
        if (b != kBlocked)
            b = kFree;
    }
}

std::uint8_t PathGrid::at(Point cell) const {
    return contains(cell) ? m_cells[static_cast<size_t>(cell.y * m_width + cell.x)] : kBlocked;
}

bool PathGrid::wave(Point start, Point target) {
    if (!contains(start))
        return false;
    byte(start) = 1;
    std::deque<Point> queue{start};
    while (!queue.empty()) {
        Point c = queue.front();
        queue.pop_front();
        if (c == target)
            return true;
        // Past 254 the distance would read as free: the wave ends there on grids that large.
        std::uint8_t v = static_cast<std::uint8_t>(byte(c) + 1);
        for (int i = 0; i < kNeighbourCount; ++i) {
            Point n = neighbour(c, i);
            if (contains(n) && byte(n) > v) {
                byte(n) = v;
                queue.push_back(n);
            }
        }
    }
    return false;
}

CountedRef<PathSteps> PathGrid::trace(Point target) const {
    int c = at(target);
    if (c == kFree || c < 2)
        return nullptr;
    CountedRef<PathSteps> steps = makeRef<PathSteps>();
    steps->resize(c - 1);
    Point cell = target;
    for (; c >= 2; --c) {
        // A fresh draw for every step: each one prefers the first or the last neighbour in order.
        bool upwards = randomInt(100) < 50;
        int found = -1;
        for (int k = 0; k < kNeighbourCount && found < 0; ++k) {
            int i = upwards ? k : kNeighbourCount - 1 - k;
            if (at(neighbour(cell, i)) == c - 1)
                found = i;
        }
        if (found < 0)
            return nullptr; // the grid changed since its wave
        steps->set(kStepFromNeighbour[found], c - 2);
        cell = neighbour(cell, found);
    }
    return steps;
}

CountedRef<PathSteps> findPath(PathGrid& grid, Point start, Point target) {
    return grid.wave(start, target) ? grid.trace(target) : nullptr;
}
