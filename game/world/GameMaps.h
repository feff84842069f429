// The continents and the hero's start that a game is played on: the shipped ones of ov.ini, or a
// random set merged over them whose text a saved game keeps.
#pragma once

#include "engine/core/Strings.h"

// Puts ov.ini's own "Maps" and "StartHero" in place of the root configuration's, so that a game
// never starts on what an earlier game merged; the game's map text becomes empty.
void restoreShippedMaps();
// Merges a map configuration (a generated map.ini, a saved game's) over the root and keeps its text.
void mergeGameMaps(const NarrowString& text);
// The text merged for the game in play; empty on the shipped maps.
const NarrowString& gameMapText();
