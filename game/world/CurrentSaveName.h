// The name of the save file of the game in play: set by loading and by the first save, so that every
// later save of the game goes to the same file.
#pragma once

#include "engine/core/Strings.h"

class CurrentSaveName {
public:
    // Without folder and extension; empty at start and after resetSaveName.
    static const NarrowString& get();
    static void set(const NarrowString& name);
};

// A new game never replaces the file of the game played before: it gets a name of its own at its first
// save.
void resetSaveName();
// The first free save name when the game has none yet.
void ensureSaveName();
