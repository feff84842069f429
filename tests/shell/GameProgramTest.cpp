// The built program `orvane` run headless on copies of the default data set, as ./run starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "platform/Headless.h"
#include "platform/Instance.h"
#include "platform/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::runChild;

class GameProgramTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::copyDeviceData(DEVICE_ROOT, root); }

    // Runs the game on the copy with a script; standard error is part of the output.
    testing_support::ChildResult runGame(const std::string& script) {
        folder.write("script.txt", script);
        std::string command = std::string("exec '") + ORVANE_PROGRAM + "' --root '" + root.string() +
                              "' --script '" + (folder.path() / "script.txt").string() + "' 2>&1";
        return runChild({"/bin/sh", "-c", command});
    }

    testing_support::TempFolder folder;
    fs::path root = folder.path() / "device";
};

TEST_F(GameProgramTest, AScriptRunShowsTheStartMenuAndEndsCleanly) {
    // The shots go into the build folder, where the report of a run finds them.
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    fs::path shots = dir ? fs::path(dir) : folder.path();
    fs::path credits = shots / "orvane-start-credits.png";
    fs::path menu = shots / "orvane-start-menu.png";
    fs::remove(credits);
    fs::remove(menu);
    auto result = runGame("ticks 500\n"
                          "shot " +
                          credits.string() +
                          "\n"
                          "ticks 2000\n"
                          "shot " +
                          menu.string() + "\n");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(pngSize(credits), (std::pair{320, 240}));
    EXPECT_EQ(pngSize(menu), (std::pair{320, 240}));
    std::ifstream settings(root / "Orvane.CFG");
    std::string text((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_NE(text.find("ScrWidth=240"), std::string::npos) << "the settings were written back";
}

TEST_F(GameProgramTest, AMissingPackageIsAskedAboutUntilTheScriptEndsThenTheProgramFails) {
    std::ifstream in(root / "Orvane.CFG");
    std::string settings((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::ofstream(root / "Orvane.CFG", std::ios::trunc) << "package=Missing.pak\n" << settings;
    auto result = runGame("answer RETRY\n");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_EQ(result.output, "[Cant create file] \\Missing.pak\n"
                             "[Cant create file] \\Missing.pak\n"
                             "[Error] Open error in \\Missing.pak\n");
}

// A script file played by the built program on the copy: it ends by itself, says nothing, and leaves
// every shot of the screen's size. The shots land in a folder of their own in the build folder when it
// is known (the in-process runs and scenes write some of the same names into the build folder itself,
// maybe at the same time).
void playScriptWithShots(const fs::path& root, const char* script, std::initializer_list<const char*> names) {
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    testing_support::TempFolder scratch;
    fs::path shots = dir ? fs::path(dir) / "program-shots" : scratch.path();
    fs::create_directories(shots);
    for (const char* name : names)
        fs::remove(shots / name);
    std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                          root.string() + "' --script '" + script + "' 2>&1";
    auto result = runChild({"/bin/sh", "-c", command});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
    for (const char* name : names)
        EXPECT_EQ(pngSize(shots / name), (std::pair{320, 240})) << name;
}

// The main road of a new game, played by the built program from its script file.
TEST_F(GameProgramTest, TheMainRoadScriptPlaysANewGameAndExits) {
    playScriptWithShots(root, MAIN_ROAD_SCRIPT,
                        {"main-road-1-start.png", "main-road-2-select-hero.png", "main-road-3-new-game.png",
                         "main-road-4-adventure.png", "main-road-5-keys.png", "main-road-6-taps.png",
                         "main-road-7-saved.png"});
}

// The castles of a new game: the king's recruiting and audience, the contract icon, a monster castle
// asked about without siege weapons and a villain's castle refused.
TEST_F(GameProgramTest, TheCastlesScriptVisitsTheKingAMonsterCastleAndAVillainsCastle) {
    playScriptWithShots(root, CASTLES_SCRIPT,
                        {"king-recruit.png", "king-audience.png", "contract-none.png", "siege-monster.png",
                         "siege-no-weapons.png", "siege-villain.png", "castles-end.png"});
}

LRESULT firstWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(GameProgramTest, ASecondStartRaisesTheRunningGameAndStartsNothing) {
    // This process plays the game that runs: it holds the root and has a window of the game's class.
    platform::headless::reset();
    ASSERT_EQ(platform::claimInstance(root.string()), platform::InstanceRole::First);
    WNDCLASSW wc{};
    wc.lpfnWndProc = firstWindowProc;
    wc.lpszClassName = u"OrvaneGame";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND first = CreateWindowExW(0, u"OrvaneGame", u"Orvane", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                 nullptr, nullptr);
    std::ifstream before(root / "Orvane.CFG");
    std::string settings((std::istreambuf_iterator<char>(before)), {});

    auto result = runChild({ORVANE_PROGRAM, "--headless", "--root", root.string()},
                           [] { platform::headless::runUntilIdle(); });
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_GE(platform::headless::raiseCount(first), 1);
    std::ifstream after(root / "Orvane.CFG");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), settings)
        << "the second start read no settings";
    platform::releaseInstance();
    platform::headless::reset();
}

} // namespace
