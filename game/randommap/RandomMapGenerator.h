// RandomMapGenerator: grows the continents of one set of random maps in memory, row by row.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/randommap/ContinentRows.h"
#include "game/randommap/GrownContinent.h"

class SeaReach;

// Why a continent was grown again from a cleared grid.
enum class RegrowCause { Castle, Town, Spot, LandBlock, Corridor, Check };
constexpr int kRegrowCauseCount = 6;
// "castle", "town", "spot", "land block", "corridor", "check".
const char* regrowCauseName(RegrowCause cause);

// The stages of one growth, in their order (tests and benchmarks watch them).
enum class GrowthStage { Castles, LandAndWater, Spots, Patches, Reachability, CleanUp, Check, Tiling };
constexpr int kGrowthStageCount = 8;

// A continent that fails this many growths fails the whole set.
constexpr int kMaxGrowths = 16;

class RandomMapGenerator {
public:
    // The rows must outlive the generator.
    explicit RandomMapGenerator(std::span<const ContinentRow> rows = builtInContinentRows());

    // Grows every row's continent. Each continent seeds the C runtime's generator at its start with
    // `seed`, or with minute + 100 x second of the local time when none is given. False when a
    // continent failed kMaxGrowths growths; the continents grown so far stay readable.
    bool generate(std::optional<unsigned> seed = {});
    // One continent, seeded as above; its growths go on in one random sequence.
    bool generateContinent(int index, std::optional<unsigned> seed = {});

    std::span<const ContinentRow> rows() const { return m_rows; }
    // One entry per continent grown so far, by index.
    const std::vector<GrownContinent>& continents() const { return m_continents; }
    // Regrowths by cause over everything this generator grew.
    const std::array<int, kRegrowCauseCount>& regrowths() const { return m_regrowths; }
    // Called as each stage of a growth begins.
    void setStageListener(std::function<void(GrowthStage)> listener) {
        m_stageListener = std::move(listener);
    }
    // The continent being grown, as the stage listener sees it.
    const GrownContinent& growing() const { return m_current; }

    // The land target of a row: its share of the 58 x 58 inner area.
    static int landTarget(const ContinentRow& row);
    // The current time's seed: minute + 100 x second.
    static unsigned clockSeed();

private:
    // One growth from a cleared grid; the cause when it has to be grown again.
    std::optional<RegrowCause> grow();
    void enter(GrowthStage stage);

    bool placeCastles();
    bool growLandAndWater();
    bool placeTowns(const SeaReach& sea);
    bool placeSpots(int count, std::vector<GridCell>& list);
    void growPatches();
    void growPatch(std::uint8_t kind, int percent);
    void clearGates();
    bool openWaysToTheSea(SeaReach& reach);
    void releaseReserved();

    std::span<const ContinentRow> m_rows;
    std::vector<GrownContinent> m_continents;
    std::array<int, kRegrowCauseCount> m_regrowths{};
    std::function<void(GrowthStage)> m_stageListener;

    // The continent being grown.
    ContinentRow m_row;
    GrownContinent m_current;
};
