// Saving and loading the game in play: one file per save with its header and information entries, and
// the game's chunks (continents, hero with spell book, time, villains) in one zlib block.
#pragma once

#include "engine/core/Stream.h"

// Saves the game in play under the current save name (the first free one for a game that has none).
// The file is written whole beside the old save before it takes its place.
void saveGame();
// Loads the save of that name. The file is outside input: every size, count and value is checked, and
// the game read replaces the one in play only once the whole file has been read; a damaged file is
// fatal with the damaged-save report and leaves the game in play as it was.
void loadGame(const NarrowString& name);
// The names of every save of the program folder, joined with line feeds, in the folder's order.
NarrowString listSaveFiles();

// The game's chunks in their order.
void writeGameChunks(Stream& stream);
// The length of the game's chunks, then their zlib stream, written to the file in 8192-byte pieces.
void writeCompressedData(const CountedRef<Stream>& file);
