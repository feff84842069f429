// The hero's own reach, independent of the corridors that were meant to make it.
#include "game/randommap/SiteReachCheck.h"

#include <array>

#include "game/randommap/SeaReach.h"

namespace {

// Replays the hero's travel on the finished raw grid and fails the continent at the first site he
// cannot visit. HeroReach gathers the cells he can stand on in m_reached: walkFrom adds those
// joined to a start on foot, and sail adds those joined to any shore. enter and spread serve both,
// so a later call extends the earlier result. The harbour question has to come after walkFrom and
// before sail, because it reads what was reached on foot.
constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

class HeroReach {
public:
    HeroReach(const GrownContinent& continent) : m_continent(continent), m_sea(continent.grid) {
        // Bonuses and armies block walking, so their cells are kept apart from the terrain, which
        // may read as plain land once the reserved cells are released.
        for (const auto* list : {&continent.bonuses, &continent.armies})
            for (GridCell spot : *list)
                m_object[ContinentGrid::index(spot.x, spot.r)] = true;
    }

    void walkFrom(GridCell start) {
        enter(start.x, start.r);
        spread();
    }

    // The whole sea counts as open to the boat, so every walkable cell beside a sea cell becomes a
    // landing place.
    void sail() {
        m_boat = true;
        for (int x = 0; x < kTileGridSide; ++x)
            for (int r = 0; r < kTileGridSide; ++r)
                if (m_sea.isSea(x, r))
                    for (const auto& d : kNeighbours)
                        enter(x + d[0], r + d[1]);
        spread();
    }

    // A town he can visit that stands beside the sea rents him a boat.
    bool reachesHarbour() const {
        for (GridCell town : m_continent.towns)
            if (visitable(town) && touchesSea(town))
                return true;
        return false;
    }

    bool boat() const { return m_boat; }

    bool visitable(GridCell site) const {
        for (const auto& d : kNeighbours) {
            const int x = site.x + d[0];
            const int r = site.r + d[1];
            // The grid test comes first because m_reached has no cell for outside positions. isSea
            // accepts them as sea, so with a boat a site on the grid's edge can be visited from
            // outside.
            if ((inTileGrid(x, r) && m_reached[ContinentGrid::index(x, r)]) || (m_boat && m_sea.isSea(x, r)))
                return true;
        }
        return false;
    }

private:
    bool walkable(int x, int r) const {
        const std::uint8_t value = m_continent.grid.at(x, r);
        return (value == kRawGrass || value == 4) && !m_object[ContinentGrid::index(x, r)];
    }

    void enter(int x, int r) {
        // The grid test guards both array reads after it, and the m_reached test ends the flood by
        // letting each cell in once.
        if (!inTileGrid(x, r) || m_reached[ContinentGrid::index(x, r)] || !walkable(x, r))
            return;
        m_reached[ContinentGrid::index(x, r)] = true;
        m_pending.push_back({x, r});
    }

    void spread() {
        while (!m_pending.empty()) {
            const GridCell c = m_pending.back();
            m_pending.pop_back();
            for (const auto& d : kNeighbours)
                enter(c.x + d[0], c.r + d[1]);
        }
    }

    bool touchesSea(GridCell site) const {
        for (const auto& d : kNeighbours)
            if (m_sea.isSea(site.x + d[0], site.r + d[1]))
                return true;
        return false;
    }

    const GrownContinent& m_continent;
    SeaReach m_sea;
    std::array<bool, ContinentGrid::kCells> m_object{};
    std::array<bool, ContinentGrid::kCells> m_reached{};
    std::vector<GridCell> m_pending;
    bool m_boat = false;
};

} // namespace

bool everySiteReachable(const GrownContinent& continent, bool firstContinent) {
    HeroReach reach(continent);
    // A first continent without castles has no gate to start from and is tested by boat like the
    // others.
    if (firstContinent && !continent.castles.empty()) {
        reach.walkFrom(castleGate(continent.castles.back()));
        if (reach.reachesHarbour())
            reach.sail();
    } else {
        reach.sail();
    }
    for (const auto* list : {&continent.castles, &continent.towns, &continent.bonuses, &continent.armies})
        for (GridCell site : *list)
            if (!reach.visitable(site))
                return false;
    return true;
}
