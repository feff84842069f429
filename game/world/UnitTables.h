// The unit source and unit tables read from "Army" of the main configuration, loaded once at start.
#pragma once

#include "game/world/DefUnit.h"

// Reads "Army.Sources" (every child node, in name order), "Army.Units" (each child node with an
// int "Index" into that entry; the indices must run from 0 without gaps) and the morale groups
// from the root configuration. Every failure is fatal. Records keep their addresses until the
// tables are loaded or cleared again.
void loadArmyDefs();
// Empties the tables and the morale maps.
void clearArmyDefs();

int unitSourceCount();
// Null outside 0..count-1.
const UnitSource* unitSourceAt(int index);
// Fatal "Invalid Unit Source: <%s>" for an id not in the table.
const UnitSource& findUnitSource(const NarrowString& id);

int unitDefCount();
// Null outside 0..count-1.
const DefUnit* unitDefAt(int index);
// Fatal "Invalid Unit ID: <%s>" for an id not in the table.
const DefUnit& findDefUnit(const NarrowString& id);
