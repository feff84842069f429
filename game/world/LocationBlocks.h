// The blocks of a continent's configuration that the kinds of map objects read, one loader per block,
// and the walk over a node's children in name order.
#pragma once

#include <functional>

#include "engine/core/Dispatcher.h"
#include "engine/core/Geometry.h"

class Location;

// Blocks in the order a continent reads them: the header's, then the contents'. The types of
// "Misc" children follow.
enum class LocationBlock {
    Signs,
    BonusDef,
    Towns,
    Castles,
    Armies,
    Bonuses,
    WarriorsSource,
    KingsCastle,
    TeachSpells,
};
constexpr int kLocationBlockCount = int(LocationBlock::TeachSpells) + 1;

// The configuration name of a block ("Towns"); "Misc." and the type for a "Misc" type.
const char* locationBlockName(LocationBlock block);

// Reads one whole block of the continent's node and adds its objects ("BonusDef" keeps the population
// parameters, "Bonuses" populates). The header's blocks, "Signs" and "BonusDef", are read again when a
// saved game is loaded; the others only for a new game.
using LocationBlockLoader = void (*)(Location& location, const CountedRef<Dispatcher>& block);
// Makes one "Misc" child of its type; the continent has read its "Type", "X" and "Y".
using MiscObjectLoader = void (*)(Location& location, const NarrowString& id,
                                  const CountedRef<Dispatcher>& node, Point cell);

// A kind's file fills its block from a static object; the table needs no construction of its own, so
// any order of static initialisation works. A Misc type takes a MiscObjectLoader, any other block a
// LocationBlockLoader.
void setLocationBlockLoader(LocationBlock block, LocationBlockLoader loader);
void setMiscObjectLoader(LocationBlock type, MiscObjectLoader loader);
LocationBlockLoader locationBlockLoader(LocationBlock block);
MiscObjectLoader miscObjectLoader(LocationBlock type);

// Calls `visit` for every child of `node` that is a node, in ascending byte-wise order of the names.
void forEachChildNode(
    const CountedRef<Dispatcher>& node,
    const std::function<void(const NarrowString& name, const CountedRef<Dispatcher>& child)>& visit);
// The same for every child, nodes and values alike.
void forEachChild(
    const CountedRef<Dispatcher>& node,
    const std::function<void(const NarrowString& name, const CountedRef<ConfigObject>& child)>& visit);
