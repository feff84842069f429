// A saved game as it is read: new objects for everything the file holds, put in place of the game in
// play only once the whole file has been read.
#pragma once

#include "engine/core/Stream.h"
#include "game/world/Location.h"

struct SavedGame {
    // The language file the game was saved with.
    NarrowString language;
    LocationList continents;

    // Replaces the game in play with this one.
    void install();
};

// Reads the game's chunks from the stream, which must end right after them.
SavedGame readGameChunks(Stream& stream);
