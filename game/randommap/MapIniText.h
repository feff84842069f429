// map.ini: the generated continents as configuration text merged over the "Maps" of ov.ini.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Strings.h"
#include "game/randommap/ContinentRows.h"
#include "game/randommap/GrownContinent.h"

// The whole text for the grown set: one block per continent (named from the built-in table by its
// index) and the hero's start at the first continent's king's gate. Positions are printed as
// X = x and Y = 63 - r.
NarrowString formatMapIni(std::span<const ContinentRow> rows, const std::vector<GrownContinent>& continents);
