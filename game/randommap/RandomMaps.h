// Random maps for a new game: four fresh continents written into a folder, with a splash meanwhile.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Strings.h"
#include "game/randommap/ContinentRows.h"

struct RandomMapOptions {
    // One row per continent; the built-in names are taken by index, so at most four.
    std::span<const ContinentRow> rows = builtInContinentRows();
    // Every continent's seed when given (as when all are grown within one second); the local
    // time's minute + 100 x second at each continent's start otherwise.
    std::optional<unsigned> seed;
};

// Shows the splash for one frame, writes the maps into `folder`, then waits 3000 ms whatever the
// outcome. True when map.ini and every grid were written; false leaves no map.ini, and the game
// starts on its configured continents.
bool generateRandomMaps(const WideString& folder, const RandomMapOptions& options = {});
// Grows the whole set in memory, then writes map.ini, the "Terr" folder and the grids into
// `folder`. False, with nothing or no map.ini written, when a continent could not be grown or a
// file could not be written.
bool writeRandomMaps(const WideString& folder, const RandomMapOptions& options = {});
