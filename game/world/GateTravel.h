// The journey of the two gate spells: the place the player chose in a gate list takes the hero there
// and spends one spell.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Strings.h"

// The hero leaves his boat and stands on the cell of that continent, and one spell of that id leaves
// his book. Refused, with nothing moved or spent, when the book holds no such spell, the continent is
// not in the world or the cell is not on its map (the gate of a castle on the bottom row). A list
// that finds its place on several continents stops after the first journey made.
bool travelByGate(const NarrowString& spellId, int continent, Point cell);
