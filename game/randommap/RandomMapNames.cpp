// The built-in names of random maps: invented words, one per town and castle, unique in the world.
#include "game/randommap/RandomMapNames.h"

#include <array>
#include <cassert>

namespace {

// Keeps the names in compile-time tables, looked up by continent index. The ids and the pair lists
// are separate arrays in the same order, so a continent's entries must move together in both. The
// accessors hand out pointers and spans into these tables, and randomMapLanguageKeys walks the
// accessors to gather every name in one list.
constexpr std::array<const char*, kRandomContinentCount> kContinentIds = {"Vaelmark", "Sorrowen", "Ithquar",
                                                                          "Durmholt"};

// The order matters: pair j goes to the continent's town j and castle j.
constexpr TownCastleNames kVaelmark[] = {
    {"Ostrevin", "Keldraith"},  {"Pellavar", "Gorvald"},       {"Fennistow", "Stavemont"},
    {"Wendlecot", "Drunholme"}, {"Brennick", "Ulverith"},      {"Yarrowin", "Mossgarde"},
    {"Eskelby", "Tharnwall"},   {"Quillbrook", "Vennacourt"},  {"Marrowby", "Skellhaven"},
    {"Tessenford", "Orlimaw"},  {"Hollenmere", "Brackenspur"},
};

constexpr TownCastleNames kSorrowen[] = {
    {"Lirevane", "Noctavell"},       {"Caskerel", "Gheldmoor"}, {"Mournwick", "Vespercairn"},
    {"Dolvenreach", "Grimmelvault"}, {"Saltrigg", "Ashkelden"}, {"Pallmoor", "Cindrevast"},
};

constexpr TownCastleNames kIthquar[] = {
    {"Qessiltar", "Zhorvaal"}, {"Ithmeren", "Xantheron"}, {"Vosquith", "Kelzarim"},
    {"Orquell", "Quorthane"},  {"Yssalin", "Thrakmor"},   {"Umbrevoss", "Sarkhelm"},
};

// The shortest list: a row for this continent can have at most three towns, or the assert in
// appendTownsAndCastles fails.
constexpr TownCastleNames kDurmholt[] = {
    {"Gnarlheim", "Durmgrave"},
    {"Ironcask", "Korrenhorn"},
    {"Hearthdrum", "Skarnreave"},
};

// Spans let lists of different lengths share one array. They point at static tables, so a returned
// span stays valid for the whole run.
constexpr std::array<std::span<const TownCastleNames>, kRandomContinentCount> kPairs = {
    std::span<const TownCastleNames>(kVaelmark), std::span<const TownCastleNames>(kSorrowen),
    std::span<const TownCastleNames>(kIthquar), std::span<const TownCastleNames>(kDurmholt)};

} // namespace

const char* randomContinentId(int index) {
    // The assert is gone in builds with NDEBUG and the lookup below is unchecked, so callers must
    // keep to 0..3.
    assert(index >= 0 && index < kRandomContinentCount);
    return kContinentIds[static_cast<std::size_t>(index)];
}

std::span<const TownCastleNames> randomTownCastlePairs(int index) {
    assert(index >= 0 && index < kRandomContinentCount);
    return kPairs[static_cast<std::size_t>(index)];
}

// Gives 60 keys: 4 continents, 26 pairs of two names, and 4 single keys.
std::vector<NarrowString> randomMapLanguageKeys() {
    std::vector<NarrowString> keys;
    for (int i = 0; i < kRandomContinentCount; ++i) {
        keys.emplace_back(randomContinentId(i));
        for (const TownCastleNames& pair : randomTownCastlePairs(i)) {
            keys.emplace_back(pair.town);
            keys.emplace_back(pair.castle);
        }
    }
    for (const char* key : {kSpellTeacherId, kKingsCastleId, kSplashTitleKey, kSplashVersionKey})
        keys.emplace_back(key);
    return keys;
}
