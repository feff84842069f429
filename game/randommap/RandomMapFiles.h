// Writing a grown set of random maps: map.ini, the "Terr" folder and one ".ovmap" grid per continent.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Strings.h"
#include "game/randommap/ContinentRows.h"
#include "game/randommap/GrownContinent.h"

// Writes into the device folder `folder` (no backslash at its end) through the handheld's file
// calls. map.ini is created first: when that fails nothing else is written. Any later failure to
// create the folder, or to create, write or close a file, removes map.ini again, so that no map.ini
// describes grids that are not there. True when everything was written.
bool writeRandomMapFiles(const WideString& folder, std::span<const ContinentRow> rows,
                         const std::vector<GrownContinent>& continents);
