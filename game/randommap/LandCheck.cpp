// The water and patch clean-up sweeps, written once for mending a grid and for finding its faults.
#include "game/randommap/LandCheck.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kInnerFirst = 3;
constexpr int kInnerLast = 60;

enum class Sweep { Mend, Find };

struct Cell {
    int x, r;
};

// One sweep over a grid: in Mend mode the rules change the grid, in Find mode they only record.
class LandSweep {
public:
    LandSweep(TileGrid& grid, Sweep mode) : m_grid(grid), m_mode(mode) {}

    bool changed() const { return m_changed; }
    std::vector<LandFault> faults() {
        std::sort(m_faults.begin(), m_faults.end());
        m_faults.erase(std::unique(m_faults.begin(), m_faults.end()), m_faults.end());
        return m_faults;
    }

    std::uint8_t at(int x, int r) const { return tileAt(m_grid, x, r); }
    bool water(int x, int r) const { return inTileFamily(kRawWater, at(x, r)); }

    // A water rule hit at `w`: the first plain land cell of the candidates becomes water.
    void clearFirstPlain(Cell w, std::initializer_list<Cell> candidates) {
        for (Cell c : candidates)
            if (at(c.x, c.r) == kRawGrass) {
                change(c, kRawWater);
                return;
            }
        if (m_mode == Sweep::Find)
            m_faults.push_back({w.x, w.r});
    }
    // A patch rule hit: the cell becomes plain land.
    void toPlain(Cell c) { change(c, kRawGrass); }

private:
    void change(Cell c, std::uint8_t value) {
        if (m_mode == Sweep::Find) {
            m_faults.push_back({c.x, c.r});
            return;
        }
        setTile(m_grid, c.x, c.r, value);
        m_changed = true;
    }

    TileGrid& m_grid;
    Sweep m_mode;
    bool m_changed = false;
    std::vector<LandFault> m_faults;
};

// Water touching land only across corners, the other two corners water.
void diagonalRules(LandSweep& s, int x, int r) {
    auto land = [&](int dx, int dr) { return !s.water(x + dx, r + dr); };
    if (!land(-1, 1) && !land(1, -1) && land(-1, -1) && land(1, 1))
        s.clearFirstPlain({x, r}, {{x - 1, r - 1}, {x + 1, r + 1}});
    if (!land(-1, -1) && !land(1, 1) && land(-1, 1) && land(1, -1))
        s.clearFirstPlain({x, r}, {{x - 1, r + 1}, {x + 1, r - 1}});
}

// Water one cell wide, or land on one side and across the opposite corners.
void narrowRules(LandSweep& s, int x, int r) {
    auto land = [&](int dx, int dr) { return !s.water(x + dx, r + dr); };
    if (land(-1, 0) && land(1, 0))
        s.clearFirstPlain({x, r}, {{x - 1, r}, {x + 1, r}});
    if (land(0, -1) && land(0, 1))
        s.clearFirstPlain({x, r}, {{x, r - 1}, {x, r + 1}});
    if (!land(0, -1) && !land(0, 1) && land(-1, 0) && (land(1, 1) || land(1, -1)))
        s.clearFirstPlain({x, r}, {{x - 1, r}, {x + 1, r + 1}, {x + 1, r - 1}});
    if (!land(-1, 0) && !land(1, 0) && land(0, -1) && (land(-1, 1) || land(1, 1)))
        s.clearFirstPlain({x, r}, {{x, r - 1}, {x - 1, r + 1}, {x + 1, r + 1}});
}

void waterSweep(LandSweep& s) {
    for (auto rules : {diagonalRules, narrowRules})
        for (int x = kInnerFirst; x <= kInnerLast; ++x)
            for (int r = kInnerFirst; r <= kInnerLast; ++r)
                if (s.water(x, r))
                    rules(s, x, r);
}

// A patch cell with no cell of its kind on both sides of one axis is one cell wide.
void straightRules(LandSweep& s, std::uint8_t kind, int x, int r) {
    auto p = [&](int dx, int dr) { return inTileFamily(kind, s.at(x + dx, r + dr)); };
    if (s.at(x, r) == kind && !p(0, -1) && !p(0, 1))
        s.toPlain({x, r});
    if (s.at(x, r) == kind && !p(-1, 0) && !p(1, 0))
        s.toPlain({x, r});
}

// A corner of a patch is kept only when the 2 x 2 block on its far side is all of its kind.
void cornerRules(LandSweep& s, std::uint8_t kind, int x, int r) {
    if (s.at(x, r) != kind)
        return;
    auto p = [&](int dx, int dr) { return inTileFamily(kind, s.at(x + dx, r + dr)); };
    // Each corner by its horizontal side h and vertical side v: (dx, dr) = (h, 0) and (0, v).
    const int sides[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    auto farBlock = [&](int h, int v) { return p(-h, 0) && p(0, -v) && p(-h, -v); };
    for (const auto& side : sides) {
        int h = side[0], v = side[1];
        if (p(0, v) && p(h, 0) && !p(h, v) && !farBlock(h, v))
            return s.toPlain({x, r});
    }
    for (const auto& side : sides) {
        int h = side[0], v = side[1];
        if (!p(h, 0) && !p(0, v) && !farBlock(h, v))
            return s.toPlain({x, r});
    }
}

void patchSweep(LandSweep& s) {
    for (int a = 0; a < kTileGridSide; ++a)
        for (int b = 0; b < kTileGridSide; ++b)
            for (std::uint8_t kind : {kRawMountains, kRawForest, kRawMarsh}) {
                straightRules(s, kind, b, a);
                cornerRules(s, kind, a, b);
            }
}

template <typename SweepFn> void mendUntilStable(TileGrid& grid, SweepFn sweep) {
    for (;;) {
        LandSweep s(grid, Sweep::Mend);
        sweep(s);
        if (!s.changed())
            return;
    }
}

template <typename SweepFn> std::vector<LandFault> findOnce(const TileGrid& grid, SweepFn sweep) {
    TileGrid copy = grid;
    LandSweep s(copy, Sweep::Find);
    sweep(s);
    return s.faults();
}

} // namespace

void cleanUpWater(TileGrid& grid) {
    mendUntilStable(grid, waterSweep);
}

void cleanUpPatches(TileGrid& grid) {
    mendUntilStable(grid, patchSweep);
}

std::vector<LandFault> findWaterFaults(const TileGrid& grid) {
    return findOnce(grid, waterSweep);
}

std::vector<LandFault> findPatchFaults(const TileGrid& grid) {
    return findOnce(grid, patchSweep);
}
