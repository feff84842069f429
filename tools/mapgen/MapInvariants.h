// The invariants of a generated set, checked from the outside: its tiles, its map.ini, the hero's reach.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/randommap/ContinentRows.h"
#include "game/randommap/GrownContinent.h"

// What a device root says about each terrain kind: its "Terrains" flags, whether "Terrains" defines
// it, and whether its picture "Terr\NNN" is there.
struct TerrainFacts {
    std::array<int, 128> flags{};
    std::array<bool, 128> defined{};
    std::array<bool, 128> pictured{};
};

// Reads ov.ini's "TerrPal" and "Terrains" and looks for the pictures in the device root at the host
// folder `hostRoot` (the platform's device root is left there). False with `error` set when ov.ini
// is missing; bad terrain data is fatal, as in the game.
bool loadTerrainFacts(const std::string& hostRoot, TerrainFacts& facts, std::string& error);

// Every broken invariant of a grown set, one text each naming its continent. The set is checked as
// written: its tiles, and map.ini read back through the configuration reader.
std::vector<std::string> checkRandomMapSet(std::span<const ContinentRow> rows,
                                           const std::vector<GrownContinent>& continents,
                                           const TerrainFacts& facts);
