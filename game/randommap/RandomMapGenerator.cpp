// The growth of one continent in its order: castles, land and water, towns and spots, patches, ways to
// the sea, clean-up, the hero's reach and the tiles; a growth that cannot finish starts again.
#include "game/randommap/RandomMapGenerator.h"

#include "engine/core/FileServices.h"
#include "game/randommap/Autotile.h"
#include "game/randommap/ChannelCarver.h"
#include "game/randommap/LandCheck.h"
#include "game/randommap/RandomDraw.h"
#include "game/randommap/SeaReach.h"
#include "game/randommap/SiteReachCheck.h"

namespace {

// Draws of one castle, one spot or one carving block before the growth gives up on it.
constexpr int kMaxDraws = 10000;
// Patch rectangles tried per kind.
constexpr int kPatchAttempts = 101;
// 3364 cells, the whole that a row's land percentage is taken of.
constexpr int kInnerArea = 58 * 58;

constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// The order in which a town keeps a neighbour free.
constexpr int kTownFreeCellOrder[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {0, -1},
                                          {0, 1},  {1, 0},   {1, -1}, {1, 1}};

// The x draw comes before the r draw; swapping them would give another map for the same seed.
GridCell drawSpot() {
    const int x = drawSpotCoordinate();
    const int r = drawSpotCoordinate();
    return {x, r};
}

// The cell c is the top-left of the 2 x 2 block, which reaches one column right and one row down.
bool isPlainBlock(const ContinentGrid& grid, GridCell c) {
    return grid.at(c.x, c.r) == kRawGrass && grid.at(c.x + 1, c.r) == kRawGrass &&
           grid.at(c.x, c.r + 1) == kRawGrass && grid.at(c.x + 1, c.r + 1) == kRawGrass;
}

// The castle with top-left cell c needs water in the 5 x 5 area around its blob and gate.
bool hasCastleRoom(const ContinentGrid& grid, GridCell c) {
    // With draws of 4 to 56 the area spans 3 to 59. Since no cell in it may belong to an earlier
    // castle, two castles never touch, which clearGates relies on.
    for (int x = c.x - 1; x <= c.x + 3; ++x)
        for (int r = c.r - 1; r <= c.r + 3; ++r)
            if (grid.at(x, r) != kRawWater)
                return false;
    return true;
}

// The plain neighbour asked for here is the one that placeTowns can then reserve beside the town.
bool isCoastal(const ContinentGrid& grid, const SeaReach& sea, GridCell c) {
    if (grid.at(c) != kRawGrass)
        return false;
    bool water = false;
    bool land = false;
    for (const auto& d : kNeighbours) {
        water = water || sea.isSea(c.x + d[0], c.r + d[1]);
        land = land || grid.at(c.x + d[0], c.r + d[1]) == kRawGrass;
    }
    return water && land;
}

} // namespace

const char* regrowCauseName(RegrowCause cause) {
    switch (cause) {
    case RegrowCause::Castle:
        return "castle";
    case RegrowCause::Town:
        return "town";
    case RegrowCause::Spot:
        return "spot";
    case RegrowCause::LandBlock:
        return "land block";
    case RegrowCause::Corridor:
        return "corridor";
    case RegrowCause::Check:
        return "check";
    }
    return "";
}

RandomMapGenerator::RandomMapGenerator(std::span<const ContinentRow> rows) : m_rows(rows) {}

// The fraction is dropped: 50 percent gives 1682 cells, 33 percent gives 1110.
int RandomMapGenerator::landTarget(const ContinentRow& row) {
    return static_cast<int>(row.landPercent * 0.01 * static_cast<double>(kInnerArea));
}

// At minute 7 and second 30 the seed is 3007. The hour plays no part, so the same seeds come back
// every hour.
unsigned RandomMapGenerator::clockSeed() {
    const DateTime now = getLocalDateTime();
    return static_cast<unsigned>(now.minute + 100 * now.second);
}

// A given seed starts each continent afresh, so a continent's draws do not depend on those grown
// before it.
bool RandomMapGenerator::generate(std::optional<unsigned> seed) {
    m_continents.clear();
    for (int index = 0; index < static_cast<int>(m_rows.size()); ++index)
        if (!generateContinent(index, seed))
            return false;
    return true;
}

bool RandomMapGenerator::generateContinent(int index, std::optional<unsigned> seed) {
    m_row = m_rows[static_cast<std::size_t>(index)];
    // Seeded once, ahead of the loop: seeding inside it with a given seed would repeat the same
    // failed growth until the limit.
    crt::srand(seed ? *seed : clockSeed());
    for (int growth = 0; growth < kMaxGrowths; ++growth) {
        if (std::optional<RegrowCause> cause = grow()) {
            ++m_regrowths[static_cast<int>(*cause)];
            continue;
        }
        // The list only ever lengthens here, so a continent can be grown again in its place.
        // Asking for index 2 first leaves default entries at 0 and 1.
        if (static_cast<int>(m_continents.size()) <= index)
            m_continents.resize(static_cast<std::size_t>(index) + 1);
        m_continents[static_cast<std::size_t>(index)] = std::move(m_current);
        return true;
    }
    return false;
}

// The listener is optional, and calling an empty std::function would throw.
void RandomMapGenerator::enter(GrowthStage stage) {
    if (m_stageListener)
        m_stageListener(stage);
}

// An empty result means success; a value is the reason for a regrowth. Each call discards what the
// last one left in m_current.
std::optional<RegrowCause> RandomMapGenerator::grow() {
    m_current = GrownContinent{};
    enter(GrowthStage::Castles);
    if (!placeCastles())
        return RegrowCause::Castle;
    enter(GrowthStage::LandAndWater);
    if (!growLandAndWater())
        return RegrowCause::LandBlock;
    // The sea stays as the land and water left it: later stages only change land.
    SeaReach sea(m_current.grid);
    enter(GrowthStage::Spots);
    if (!placeTowns(sea))
        return RegrowCause::Town;
    // The first continent's last bonus-list spot is the spell teacher's.
    if (!placeSpots(m_row.bonuses + (m_row.isFirst() ? 1 : 0), m_current.bonuses) ||
        !placeSpots(m_row.armies, m_current.armies))
        return RegrowCause::Spot;
    enter(GrowthStage::Patches);
    growPatches();
    enter(GrowthStage::Reachability);
    // The gates stay castle cells through the patch stage, so no patch can cover them, and become
    // plain land before ways are opened from them.
    clearGates();
    if (!openWaysToTheSea(sea))
        return RegrowCause::Corridor;
    enter(GrowthStage::CleanUp);
    cleanUpPatches(m_current.grid.tiles());
    // The marks must last until the patches are grown, since growPatch fills plain land only, and
    // be gone before the tiles are chosen.
    releaseReserved();
    enter(GrowthStage::Check);
    if (!everySiteReachable(m_current, m_row.isFirst()))
        return RegrowCause::Check;
    enter(GrowthStage::Tiling);
    // The raw kinds are replaced here, so every stage that compares cells with them has to run
    // earlier.
    m_current.grid.tiles() = autotile(m_current.grid.tiles());
    return std::nullopt;
}

bool RandomMapGenerator::placeCastles() {
    ContinentGrid& grid = m_current.grid;
    // The king's castle is the extra one and is placed last, where back() finds it later.
    const int count = m_row.castles + (m_row.isFirst() ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        int draws = 0;
        GridCell c = drawSpot();
        while (!hasCastleRoom(grid, c)) {
            // Exactly 10000 spots are tested for each castle, the first draw included, before the
            // growth is given up.
            if (++draws == kMaxDraws)
                return false;
            c = drawSpot();
        }
        // For c = (10, 20) the body fills x 10 to 12 in rows 20 and 21, the gate is (11, 22) and
        // the centre kept is (11, 21).
        for (int dx = 0; dx < 3; ++dx) {
            grid.set(c.x + dx, c.r, kRawCastle);
            grid.set(c.x + dx, c.r + 1, kRawCastle);
        }
        grid.set(c.x + 1, c.r + 2, kRawCastle);
        m_current.castles.push_back({c.x + 1, c.r + 1});
    }
    return true;
}

bool RandomMapGenerator::growLandAndWater() {
    ContinentGrid& grid = m_current.grid;
    // Only water is turned into land, so the castles already standing are kept.
    for (int x = kInnerFirst; x <= kInnerLast; ++x)
        for (int r = kInnerFirst; r <= kInnerLast; ++r)
            if (grid.at(x, r) == kRawWater)
                grid.set(x, r, kRawGrass);
    ChannelCarver carver(grid);
    if (m_row.isFirst()) {
        // The two cells below the king's gate and their right neighbours; a castle standing there
        // leaves the carve out, and the ways to the sea open the gate instead.
        const GridCell king = m_current.castles.back();
        const GridCell block{king.x, king.r + 2};
        if (isPlainBlock(grid, block))
            carver.carve(block);
    }
    const int target = landTarget(m_row);
    // Carving takes land away until the count is at or below the target; the last carve may go
    // past it.
    while (grid.landCount() > target) {
        int draws = 0;
        GridCell c = drawSpot();
        while (!isPlainBlock(grid, c)) {
            if (++draws == kMaxDraws)
                return false;
            c = drawSpot();
        }
        carver.carve(c);
    }
    // Must follow the last carve and precede the SeaReach built in grow(). It turns more land into
    // water, so the final land can fall below the target.
    cleanUpWater(grid.tiles());
    return true;
}

// Makes one town per castle of the row, leaving out the king's, so that town j and castle j can
// share a name pair.
bool RandomMapGenerator::placeTowns(const SeaReach& sea) {
    ContinentGrid& grid = m_current.grid;
    for (int j = 0; j < m_row.castles; ++j) {
        GridCell c;
        if (j == 0 && m_row.isFirst()) {
            // Right of the king's gate, whatever stands there.
            const GridCell king = m_current.castles.back();
            c = {king.x + 1, king.r + 1};
        } else {
            int draws = 0;
            c = drawSpot();
            while (!isCoastal(grid, sea, c)) {
                if (++draws == kMaxDraws)
                    return false;
                c = drawSpot();
            }
        }
        grid.set(c, kRawTown);
        m_current.towns.push_back(c);
        // Reserves the first plain neighbour in the fixed order, so that no spot or patch takes
        // it. If the left cell is water and the upper left is plain, the upper left is kept. A
        // town at the king's gate may find none, which is no failure.
        for (const auto& d : kTownFreeCellOrder)
            if (grid.at(c.x + d[0], c.r + d[1]) == kRawGrass) {
                grid.set(c.x + d[0], c.r + d[1], kReservedCell);
                break;
            }
    }
    return true;
}

// Marking each spot as reserved keeps later spots and patches off it, so bonuses and armies never
// share a cell.
bool RandomMapGenerator::placeSpots(int count, std::vector<GridCell>& list) {
    ContinentGrid& grid = m_current.grid;
    for (int i = 0; i < count; ++i) {
        int draws = 0;
        GridCell c = drawSpot();
        while (grid.at(c) != kRawGrass) {
            if (++draws == kMaxDraws)
                return false;
            c = drawSpot();
        }
        grid.set(c, kReservedCell);
        list.push_back(c);
    }
    return true;
}

// Patches take plain land only, so the kind grown first has the widest choice. The larger share of
// kinds 2 and 4 goes first, kind 2 on a tie, with kind 5 always between them.
void RandomMapGenerator::growPatches() {
    if (m_row.patch2Percent >= m_row.patch4Percent) {
        growPatch(2, m_row.patch2Percent);
        growPatch(5, m_row.patch5Percent);
        growPatch(4, m_row.patch4Percent);
    } else {
        growPatch(4, m_row.patch4Percent);
        growPatch(5, m_row.patch5Percent);
        growPatch(2, m_row.patch2Percent);
    }
}

void RandomMapGenerator::growPatch(std::uint8_t kind, int percent) {
    ContinentGrid& grid = m_current.grid;
    // 25 percent of 1683 land cells gives a target of 420.
    const int target = static_cast<int>(percent * 0.01 * grid.landCount());
    int count = grid.countOf(kind);
    // Running out of attempts is no failure: the patch kind just stays below its target. A
    // rectangle is filled to its end, so the count may also pass the target.
    for (int attempt = 0; attempt < kPatchAttempts && count < target; ++attempt) {
        int x1 = 0, r1 = 0, x2 = 0, r2 = 0;
        do {
            x1 = drawBelow(63);
            r1 = drawBelow(63);
            x2 = drawBelow(63);
            r2 = drawBelow(63);
        } while (x1 == x2 || r1 == r2);
        // The corners are not sorted: x1 = 40 with x2 = 12 fills nothing and uses up the attempt.
        for (int x = x1; x <= x2; ++x)
            for (int r = r1; r <= r2; ++r)
                if (grid.at(x, r) == kRawGrass) {
                    grid.set(x, r, kind);
                    ++count;
                }
    }
}

// A gate is the castle cell with no castle to its left or right; the body's rows are three wide,
// so each of their cells has such a neighbour.
void RandomMapGenerator::clearGates() {
    ContinentGrid& grid = m_current.grid;
    for (int x = 0; x < kTileGridSide; ++x)
        for (int r = 0; r < kTileGridSide; ++r)
            if (grid.at(x, r) == kRawCastle && grid.at(x - 1, r) != kRawCastle &&
                grid.at(x + 1, r) != kRawCastle)
                grid.set(x, r, kRawGrass);
}

bool RandomMapGenerator::openWaysToTheSea(SeaReach& reach) {
    ContinentGrid& grid = m_current.grid;
    // A corridor is dug only for a cell that is not reachable yet, so the order of the lists can
    // affect which ones are dug.
    auto open = [&](GridCell c) { return reach.reachable(c) || digCorridor(grid, reach, c); };
    for (const auto* list : {&m_current.bonuses, &m_current.armies})
        for (GridCell spot : *list)
            if (!open(spot))
                return false;
    for (GridCell centre : m_current.castles)
        if (!open(castleGate(centre)))
            return false;
    return true;
}

void RandomMapGenerator::releaseReserved() {
    for (std::uint8_t& cell : m_current.grid.tiles())
        if (cell == kReservedCell)
            cell = kRawGrass;
}
