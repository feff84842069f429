// Autotiling: the raw kinds of a continent turned into the tile kinds whose pictures join.
#pragma once

#include <vector>

#include "game/randommap/TileGrid.h"

// Castle blobs become their seven tiles (the gate below the centre included), each patch of
// mountains, forest and marsh its corner, edge and interior tiles, and water beside land its shore
// tiles. Grass and towns are kept. The grid must have passed the water and patch clean-ups, and a
// blob's gate cell is expected as plain land.
TileGrid autotile(const TileGrid& raw);

// Every kind autotiling can leave in a grid, ascending: the terrain table must define them all.
std::vector<int> autotileKinds();
