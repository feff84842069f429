// A new game on random maps from the new-game screen, by its script: played by the built program,
// whose presented frames hold the splash, and in this process, where the game it leaves stands on the
// generated continents with the hero at the generated king's gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameRunSupport.h"
#include "engine/core/Dispatcher.h"
#include "game/world/KingsCastle.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "platform/Script.h"
#include "tests/support/ChildProcess.h"
#include "tools/s16/PngFile.h"

namespace fs = std::filesystem;

namespace {

// The splash: a blue field framed in yellow.
bool isSplash(const RgbaImage& frame) {
    // The pixel's bytes are red, green, blue and alpha, so 0, 0, 170 counts as blue, while white
    // fails on its red.
    auto blue = [&](int x, int y) {
        const std::uint8_t* p = frame.at(x, y);
        return p[0] < 16 && p[1] < 16 && p[2] > 150;
    };
    // Row 1 at half the width lies on the frame's top edge; yellow there means strong red and
    // green with little blue.
    const std::uint8_t* edge = frame.at(frame.width / 2, 1);
    // The size is tested first: the chain stops at a frame of another size before the lambda reads
    // the pixel at 300, 220.
    return frame.width == 320 && frame.height == 240 && blue(160, 120) && blue(300, 220) && edge[0] > 200 &&
           edge[1] > 200 && edge[2] < 64;
}

class RandomGameTest : public GameRunTest {
protected:
    void TearDown() override {
        // The game ends first, while the base fixture's set-up still stands.
        endGame();
        GameRunTest::TearDown();
    }
    fs::path randomMaps() const { return device.path() / "root" / "OVMRG"; }
};

TEST_F(RandomGameTest, TheBuiltProgramShowsTheSplashWhileItMakesTheMaps) {
    testing_support::TempFolder frames;
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    const fs::path shots = dir ? fs::path(dir) : frames.path();
    // A picture left by an earlier run goes first, so one found afterwards comes from this run.
    fs::remove(shots / "random-splash.png");
    // With exec the program takes the shell's place, so the status is the program's own; the
    // redirection adds its error messages to the output that must be empty.
    std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                          (device.path() / "root").string() + "' --script '" + RANDOM_GAME_SCRIPT +
                          "' --frames '" + frames.path().string() + "' 2>&1";
    auto result = testing_support::runChild({"/bin/sh", "-c", command});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
    std::vector<fs::path> splashes;
    // The folder is listed in no fixed order, so each file is looked at; one that does not read as
    // a PNG is passed over.
    for (const fs::directory_entry& entry : fs::directory_iterator(frames.path())) {
        RgbaImage frame;
        std::string error;
        if (readPng(entry.path().string(), frame, error) && isSplash(frame))
            splashes.push_back(entry.path());
    }
    ASSERT_EQ(splashes.size(), 1u) << "one frame of the splash";
    fs::copy_file(splashes[0], shots / "random-splash.png", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(fs::exists(randomMaps() / "Terr" / "Vaelmark.ovmap"));
    EXPECT_FALSE(fs::exists(randomMaps() / "map.ini")) << "deleted once the world is built";
}

TEST_F(RandomGameTest, TheGameStandsOnTheGeneratedContinentsWithTheHeroAtTheKingsGate) {
    ASSERT_TRUE(start());
    std::string error;
    ASSERT_TRUE(platform::runScriptText(scriptWithoutShots(RANDOM_GAME_SCRIPT), error)) << error;
    app().run();

    const MainHero& hero = MainHero::instance();
    ASSERT_EQ(hero.continent(), 0);
    // The start is read from the configuration in memory, so the test does not need the file
    // itself.
    int x0 = 0;
    int y0 = 0;
    ASSERT_TRUE(readOptionalInt(rootDispatcher(), "StartHero.X0", x0));
    ASSERT_TRUE(readOptionalInt(rootDispatcher(), "StartHero.Y0", y0));
    EXPECT_EQ(hero.position(), (Point{x0, y0})) << "the start map.ini gave";
    const Location& first = *World::instance().location(0);
    EXPECT_EQ(first.id(), "Vaelmark");
    // y grows upwards, so the cell above the gate is y0 + 1.
    CountedRef<MapObj> king = first.objectAt({x0, y0 + 1});
    EXPECT_TRUE(king && dynamic_cast<KingsCastle*>(king.get())) << "the king's castle above the gate";

    // The grid is the generated file's, but for the dwellings, which paint their own cells.
    std::ifstream in(randomMaps() / "Terr" / "Vaelmark.ovmap", std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(file.size(), size_t(kMapCells));
    int differing = 0;
    for (int i = 0; i < kMapCells; ++i) {
        // The file holds the top row first: byte 0 is the cell (0, kMapSide - 1) and byte kMapSide
        // is (0, kMapSide - 2).
        const Point cell{i % kMapSide, kMapSide - 1 - i / kMapSide};
        CountedRef<MapObj> object = first.objectAt(cell);
        if (object && dynamic_cast<RecruitDwelling*>(object.get()))
            continue;
        // Only the kind bits are compared, and a cell that differs adds 1; differences in the
        // other bits are not counted.
        differing += (first.grid()->bytes()[size_t(i)] & kCellKindMask) !=
                     (std::uint8_t(file[size_t(i)]) & kCellKindMask);
    }
    EXPECT_EQ(differing, 0);
    // The shipped map has the same name, so unequal bytes show that a generated one was used.
    const ReadBuffer shipped = readWholeStream(openResource("Terr\\Vaelmark.ovmap"));
    EXPECT_NE(std::string(shipped.bytes.begin(), shipped.bytes.end()), file) << "not the shipped continent";
}

} // namespace
