// Writing a set into a device folder: the files as the game reads them, and failures that leave no map.ini.
#include <filesystem>

#include <gtest/gtest.h>

#include "game/randommap/MapIniText.h"
#include "game/randommap/RandomMapGenerator.h"
#include "game/randommap/RandomMapNames.h"
#include "game/randommap/RandomMaps.h"
#include "platform/Handles.h"
#include "tests/support/TempFolder.h"

using testing_support::TempDeviceRoot;

namespace {

// The expected digest further down belongs to this seed, so changing the seed means a new digest
// as well.
constexpr unsigned kSeed = 1234;

// FNV-1a over the bytes.
std::uint64_t digest(const std::string& bytes, std::uint64_t hash = 14695981039346656037ull) {
    // Plain char may be signed, and a byte from 0x80 up would then be sign-extended and flip the
    // upper bits of the hash as well. Reading it as unsigned char gives the same digest on every
    // platform.
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    // Passed back in as the starting hash, the result continues over the next file as if the files
    // were one long string.
    return hash;
}

RandomMapOptions seeded(unsigned seed) {
    RandomMapOptions options;
    options.seed = seed;
    return options;
}

} // namespace

TEST(RandomMapFiles, WritesMapIniAndTheTransposedGrids) {
    TempDeviceRoot root;
    // Putting a file creates the folder around it. The target folder has to exist already, since
    // writing into a missing one fails; Terr below it is made by the write.
    root.put("OVMRG/keep.txt", "");
    ASSERT_TRUE(writeRandomMaps(u"\\OVMRG", seeded(kSeed)));

    // A second generator with the same seed supplies the expected contents, so this compares the
    // files with the grown continents and not with stored data.
    RandomMapGenerator generator;
    ASSERT_TRUE(generator.generate(kSeed));
    EXPECT_EQ(root.get("OVMRG/map.ini"), formatMapIni(builtInContinentRows(), generator.continents()));
    for (int i = 0; i < kRandomContinentCount; ++i) {
        const std::string grid = root.get(std::string("OVMRG/Terr/") + randomContinentId(i) + ".ovmap");
        // One byte for each of 64 * 64 cells. The size has to be right before the loops below
        // index into the text.
        ASSERT_EQ(grid.size(), 4096u) << i;
        const ContinentGrid& cells = generator.continents()[i].grid;
        // The file runs row by row from the top (r = 0), each row from x = 0.
        for (int r = 0; r < 64; r += 7)
            for (int x = 0; x < 64; x += 5)
                EXPECT_EQ(std::uint8_t(grid[r * 64 + x]), cells.at(x, r)) << i << ": " << x << ", " << r;
    }
    EXPECT_EQ(platform::openHandleCount(), 0);
}

TEST(RandomMapFiles, OneSeedWritesTheSameBytesTwice) {
    TempDeviceRoot root;
    // Separate folders make both writes start from nothing, so neither can pass on files left by
    // the other.
    root.put("A/keep.txt", "");
    root.put("B/keep.txt", "");
    ASSERT_TRUE(writeRandomMaps(u"\\A", seeded(kSeed)));
    ASSERT_TRUE(writeRandomMaps(u"\\B", seeded(kSeed)));
    EXPECT_EQ(root.get("A/map.ini"), root.get("B/map.ini"));
    for (int i = 0; i < kRandomContinentCount; ++i) {
        const std::string file = std::string("/Terr/") + randomContinentId(i) + ".ovmap";
        EXPECT_EQ(root.get("A" + file), root.get("B" + file)) << file;
    }
}

TEST(RandomMapFiles, OneSeedsFilesKeepTheirDigest) {
    // Any change to the order of draws or of the growth's steps changes every set the clock gives;
    // such a change updates this digest on purpose.
    TempDeviceRoot root;
    root.put("OVMRG/keep.txt", "");
    ASSERT_TRUE(writeRandomMaps(u"\\OVMRG", seeded(kSeed)));
    // The hash runs over map.ini first and then the grids in continent order. Another order gives
    // another digest even when every file is the same.
    std::uint64_t hash = digest(root.get("OVMRG/map.ini"));
    for (int i = 0; i < kRandomContinentCount; ++i)
        hash = digest(root.get(std::string("OVMRG/Terr/") + randomContinentId(i) + ".ovmap"), hash);
    EXPECT_EQ(hash, 0x8942171e07ea5e67ull);
}

TEST(RandomMapFiles, ReplacesAnEarlierSet) {
    TempDeviceRoot root;
    // Both old files are longer than the new ones, so bytes left behind by a write that did not
    // truncate would show in the sizes.
    root.put("OVMRG/map.ini", std::string(100000, ';'));
    root.put("OVMRG/Terr/Vaelmark.ovmap", std::string(9000, 'x'));
    ASSERT_TRUE(writeRandomMaps(u"\\OVMRG", seeded(kSeed)));
    EXPECT_LT(root.get("OVMRG/map.ini").size(), 100000u);
    EXPECT_EQ(root.get("OVMRG/Terr/Vaelmark.ovmap").size(), 4096u);
}

TEST(RandomMapFiles, FailuresLeaveNoMapIni) {
    struct Case {
        const char* name;
        const char* prepare; // a file or, ending in "/", a folder made before the write
    };
    const Case cases[] = {
        {"the folder is missing", nullptr},
        {"Terr is a file", "OVMRG/Terr"},
        {"a grid's name is a folder", "OVMRG/Terr/Ithquar.ovmap/"},
    };
    for (const Case& c : cases) {
        TempDeviceRoot root;
        if (c.prepare) {
            const std::string path = c.prepare;
            // A trailing slash makes the path a folder, by putting a file inside it. Ithquar.ovmap
            // then exists as a folder, and the grid file of that name cannot be opened for
            // writing.
            if (path.back() == '/')
                root.put(path + "keep.txt", "");
            else
                root.put(path, "");
        }
        EXPECT_FALSE(writeRandomMaps(u"\\OVMRG", seeded(kSeed))) << c.name;
        EXPECT_FALSE(root.has("OVMRG/map.ini")) << c.name;
        // A write that breaks off must close its handles just like one that succeeds.
        EXPECT_EQ(platform::openHandleCount(), 0) << c.name;
    }
}

TEST(RandomMapFiles, RowsThatCannotGrowWriteNothing) {
    // The first row asks for 250 castles, the second for 200 spots on 5 % land. Neither finds
    // room, however often the continent is grown again.
    const ContinentRow rows[4] = {{250, 1, 75, 75, 35, 30, 20, 20}, {6, 2, 5, 200, 0, 0, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        TempDeviceRoot root;
        root.put("OVMRG/keep.txt", "");
        RandomMapOptions options = seeded(kSeed);
        options.rows = std::span<const ContinentRow>(&rows[i], 1);
        EXPECT_FALSE(writeRandomMaps(u"\\OVMRG", options)) << i;
        EXPECT_FALSE(root.has("OVMRG/map.ini")) << i;
        // Not even the Terr folder appears, so growing has to succeed before anything is written.
        EXPECT_FALSE(root.has("OVMRG/Terr")) << i;
    }
}
