// The built-in names: fixed continent ids, pair counts per continent, and ids the world can hold.
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "game/randommap/RandomMapNames.h"

namespace {

bool isIdentifier(const NarrowString& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

} // namespace

TEST(RandomMapNames, ContinentsKeepTheirFixedIdsAndPairCounts) {
    const char* ids[] = {"Vaelmark", "Sorrowen", "Ithquar", "Durmholt"};
    const std::size_t pairs[] = {11, 6, 6, 3};
    for (int i = 0; i < kRandomContinentCount; ++i) {
        EXPECT_STREQ(randomContinentId(i), ids[i]);
        EXPECT_EQ(randomTownCastlePairs(i).size(), pairs[i]) << ids[i];
    }
}

TEST(RandomMapNames, EveryNameIsAUniqueShortIdentifier) {
    std::set<NarrowString> seen;
    for (int i = 0; i < kRandomContinentCount; ++i) {
        std::vector<NarrowString> names = {randomContinentId(i)};
        for (const TownCastleNames& pair : randomTownCastlePairs(i)) {
            names.emplace_back(pair.town);
            names.emplace_back(pair.castle);
        }
        for (const NarrowString& name : names) {
            EXPECT_TRUE(isIdentifier(name)) << name;
            // A continent id and the map objects' ids travel in 16-byte fields of saved games.
            EXPECT_LE(name.size(), 16u) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        }
    }
    EXPECT_FALSE(seen.count(kSpellTeacherId));
    EXPECT_FALSE(seen.count(kKingsCastleId));
}

TEST(RandomMapNames, LanguageKeysCoverEveryNameAndTheSplash) {
    std::vector<NarrowString> keys = randomMapLanguageKeys();
    std::set<NarrowString> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    // 4 continents, 26 pairs, the teacher, the king's castle and two splash lines.
    EXPECT_EQ(keys.size(), 4u + 2 * 26 + 2 + 2);
    for (const char* key : {"Durmholt", "Hearthdrum", "Skarnreave", "Velmora", "KingsCastle",
                            "Random Maps Generation...", "Random Maps Version"})
        EXPECT_TRUE(unique.count(key)) << key;
}
