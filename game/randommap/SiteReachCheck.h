// The last test of a grown continent: can the hero get to every castle, town and spot?
#pragma once

#include "game/randommap/GrownContinent.h"

// On the raw grid (reserved cells released, not yet tiled). On the first continent the hero stands
// on foot at the king's gate, elsewhere in a boat on the sea. He walks on plain land, marsh and gates,
// sails the sea from the start or once he reaches a town beside it (towns rent boats), and visits a
// town, a castle centre or a spot from any neighbouring cell; spots, towns and castles themselves
// are not walked through.
bool everySiteReachable(const GrownContinent& continent, bool firstContinent);
