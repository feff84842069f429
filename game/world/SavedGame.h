// A saved game as it is read: new objects for everything the file holds, put in place of the game in
// play only once the whole file has been read.
#pragma once

#include "engine/core/Stream.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/TimeSystem.h"
#include "game/world/VillainRegistry.h"

struct SavedGame {
    // The language file the game was saved with.
    NarrowString language;
    LocationList continents;
    MainHero hero;
    TimeSystem time;
    VillainRegistry villains;

    // Replaces the game in play with this one.
    void install();
};

// Reads the game's chunks from the stream into `game`; the stream must end right after them.
void readGameChunks(Stream& stream, SavedGame& game);

// The hero a saved game is read into while its chunks are read (the boat's record marks him as its
// owner), else the hero in play.
MainHero& heroUnderLoad();
// The villains a saved game is read into while its chunks are read (castle records name them), else
// the villains in play.
VillainRegistry& villainsUnderLoad();
