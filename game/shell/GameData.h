// The game-data start-up: the settings and the main configuration "ov.ini" become the game's systems.
#pragma once

#include "engine/core/Dispatcher.h"

// Runs once at start-up, after the language is loaded. A new root configuration (an earlier one is
// released) is filled from ov.ini; the fonts, the animations and every system the configuration fills
// are loaded in the order later loaders rely on. Bad data is fatal.
void loadGameData();
