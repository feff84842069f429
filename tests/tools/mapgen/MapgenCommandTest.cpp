// The mapgen command: one seed's files the same in two runs, previews drawn from the pictures, the check.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "game/randommap/RandomMapNames.h"
#include "tests/tools/mapgen/TerrainFixture.h"
#include "tools/s16/PngFile.h"

namespace fs = std::filesystem;

namespace {

// Runs the built mapgen program through the shell on a small made-up device root and judges it
// from outside, by its exit status, its printed text and the files it writes. Every test gets a
// root of its own, with the terrain pictures written before it starts. Each run replaces the
// captured output, so a text has to be checked before the next run. The statuses told apart are 0
// for success, 1 for a run that failed and 2 for a wrong command line.
class MapgenCommandTest : public ::testing::Test {
protected:
    void SetUp() override { terrain_fixture::writeTerrainRoot(root); }

    // The exit status; the output goes to `output`.
    int run(const std::string& args) {
        const std::string log = (root.path() / "out.txt").string();
        // The shell splits the arguments at spaces, so none may contain one. The log is redirected
        // first and 2>&1 follows, which sends error messages into the same file.
        const int status =
            std::system((std::string(MAPGEN_TOOL) + " " + args + " >" + log + " 2>&1").c_str());
        output = root.read("out.txt");
        // An exit status lies between 0 and 255, so -1 for an end of another kind equals none that
        // a test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string deviceRoot() const { return (root.path() / "root").string(); }
    std::string folder(const char* name) const { return (root.path() / name).string(); }

    testing_support::TempDeviceRoot root;
    std::string output;
};

// A file that cannot be opened reads as an empty string. Two missing files would therefore compare
// equal, which is why the callers also check for content or size.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(MapgenCommandTest, OneSeedWritesTheSameFilesInTwoRuns) {
    ASSERT_EQ(run("--seed 77 --root " + deviceRoot() + " " + folder("a")), 0) << output;
    ASSERT_EQ(run("--seed 77 --root " + deviceRoot() + " " + folder("b")), 0) << output;
    EXPECT_EQ(readFile(folder("a") + "/map.ini"), readFile(folder("b") + "/map.ini"));
    EXPECT_FALSE(readFile(folder("a") + "/map.ini").empty());
    for (int i = 0; i < kRandomContinentCount; ++i) {
        const std::string grid = std::string("/Terr/") + randomContinentId(i) + ".ovmap";
        // One byte a cell: 64 x 64 makes 4096.
        EXPECT_EQ(readFile(folder("a") + grid).size(), 4096u);
        EXPECT_EQ(readFile(folder("a") + grid), readFile(folder("b") + grid)) << grid;
    }
}

TEST_F(MapgenCommandTest, PreviewsShowEveryCellsPictureAtSixteenPixels) {
    ASSERT_EQ(run("--seed 5 --root " + deviceRoot() + " " + folder("out")), 0) << output;
    const std::string grid = readFile(folder("out") + "/Terr/Sorrowen.ovmap");
    RgbaImage preview;
    std::string error;
    ASSERT_TRUE(readPng(folder("out") + "/Sorrowen.png", preview, error)) << error;
    ASSERT_EQ(preview.width, 1024);
    ASSERT_EQ(preview.height, 1024);
    // Each cell is filled with its kind's colour; cells of one kind look alike, of two kinds differ.
    auto colour = [&](int x, int row) {
        // Samples the middle of the cell's 16 x 16 square; cell 63 is read at pixel 1016 of 1024.
        const std::uint8_t* p = preview.at(x * 16 + 8, row * 16 + 8);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // Every third row and column, 0 to 63, gives 22 x 22 cells, which is enough to meet many kinds
    // without reading the whole map.
    for (int row = 0; row < 64; row += 3)
        for (int x = 0; x < 64; x += 3) {
            // A plain char may be signed; the cast keeps kinds from 128 up from turning negative.
            const int kind = std::uint8_t(grid[row * 64 + x]);
            // Cell (0, 0) is the yardstick: another cell has its colour exactly when it has its
            // kind.
            EXPECT_EQ(colour(x, row) == colour(0, 0), kind == std::uint8_t(grid[0])) << x << ", " << row;
            EXPECT_EQ(colour(x, row), colour(x, row) & 0xFFFFFF);
            // Looks at the cell's corner pixel, so the opaque picture must reach the edge of its
            // square.
            EXPECT_EQ(preview.at(x * 16, row * 16)[3], 255);
        }
}

TEST_F(MapgenCommandTest, CheckPrintsRegrowthsFailuresAndTime) {
    ASSERT_EQ(run("--check 6 --root " + deviceRoot()), 0) << output;
    // The line break belongs to the match; without it "seeds: 60" would pass as well.
    EXPECT_NE(output.find("seeds: 6\n"), std::string::npos) << output;
    EXPECT_NE(output.find("regrowths by cause: castle "), std::string::npos) << output;
    EXPECT_NE(output.find("failures: 0\n"), std::string::npos) << output;
    EXPECT_NE(output.find("ms a set"), std::string::npos) << output;
}

TEST_F(MapgenCommandTest, UsageErrorsAndFailures) {
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("--seed"), 2);
    EXPECT_EQ(run("--seed 70000 " + folder("out")), 2);
    EXPECT_EQ(run("--check 5 " + folder("out")), 2);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(output.find("mapgen --check [N]"), std::string::npos);
    // OUT is a file: the maps cannot be written.
    root.write("blocked", "");
    EXPECT_EQ(run("--seed 1 --root " + deviceRoot() + " " + folder("blocked")), 1);
    EXPECT_NE(output.find("no map.ini was written"), std::string::npos) << output;
    // A device root without the terrain pictures cannot draw the previews.
    EXPECT_EQ(run("--seed 1 --root " + folder("nowhere") + " " + folder("out")), 1);
    EXPECT_NE(output.find("no picture Terr\\000"), std::string::npos) << output;
}
