// The continents and the hero's start that a game is played on: the shipped ones of ov.ini, or a
// random set merged over them whose text a saved game keeps.
#pragma once

#include <cstdint>

#include "engine/core/Stream.h"
#include "engine/core/Strings.h"

// The longest map text a saved game may carry.
constexpr std::uint32_t kMaxMapTextSize = 1u << 20;

// Puts ov.ini's own "Maps" and "StartHero" in place of the root configuration's, so that a game
// never starts on what an earlier game merged; the game's map text becomes empty.
void restoreShippedMaps();
// Merges a map configuration (a generated map.ini, a saved game's) over the root and keeps its text.
void mergeGameMaps(const NarrowString& text);
// The text merged for the game in play; empty on the shipped maps.
const NarrowString& gameMapText();

// A saved game's map text after its data block: tag "MAPS", u32 length, the text. Nothing for a game
// on the shipped maps, so such a file is as files were before.
void writeMapTrailer(Stream& file);
// Every loaded game starts from the shipped maps; a file whose data block ends before the file does
// carries its map text there, which is merged over them. A trailer that leaves the file, is over
// 1 MiB, does not parse or holds more than "Maps" and "StartHero" is the damaged-save report.
void loadMapTrailer(Stream& file, std::uint32_t dataEnd);
