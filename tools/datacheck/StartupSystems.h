// The game's systems that the checks of ov.ini read it with, loaded as the start-up loads them and let
// go again after each check.
#pragma once

#include "engine/core/ReadBuffer.h"

// ov.ini parsed into a new configuration root, then the animations, the units, the terrains and the
// spells read from it; false when the game's start-up would stop there (the checks of each say why).
bool loadStartupSystems(const ReadBuffer& config);
// Everything a check loaded or built, let go: villains, world, hero, spells, terrains, units,
// animations and the configuration root.
void releaseStartupSystems();
