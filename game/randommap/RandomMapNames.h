// The random map generator's built-in names: the four continents and each one's town and castle pairs.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Strings.h"

// A town and the castle it belongs to (the town's "Castle" names it).
struct TownCastleNames {
    const char* town;
    const char* castle;
};

constexpr int kRandomContinentCount = 4;

// The continent at `index` (0..3): its id, which is also the language key of its shown name.
const char* randomContinentId(int index);
// The pairs of the continent at `index` (0..3): 11, 6, 6 and 3, one per castle of its row.
std::span<const TownCastleNames> randomTownCastlePairs(int index);

// The ids of continent 0's spell teacher and the king's castle.
constexpr const char* kSpellTeacherId = "Velmora";
constexpr const char* kKingsCastleId = "KingsCastle";

// The two lines of the splash shown while the maps are made.
constexpr const char* kSplashTitleKey = "Random Maps Generation...";
constexpr const char* kSplashVersionKey = "Random Maps Version";

// Every built-in name the player may see: continents, towns, castles, the teacher, the king's castle
// and the splash lines; each must be a key of the language file.
std::vector<NarrowString> randomMapLanguageKeys();
