// The built program `orvane` run headless on copies of the default data set, as ./run starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    void SetUp() override {
        fs::copy(DEVICE_ROOT, root, fs::copy_options::recursive);
        fs::remove(root / ".orvane.lock");
    }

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

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return {0, 0};
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {be32(16), be32(20)};
}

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

// The main road of a new game, played by the built program from its script file; the shots land in
// a folder of their own in the build folder when it is known (the in-process main road writes the same
// names into the build folder itself, maybe at the same time).
TEST_F(GameProgramTest, TheMainRoadScriptPlaysANewGameAndExits) {
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    fs::path shots = dir ? fs::path(dir) / "program-shots" : folder.path();
    fs::create_directories(shots);
    const char* names[] = {"main-road-1-start.png",    "main-road-2-select-hero.png",
                           "main-road-3-new-game.png", "main-road-4-adventure.png",
                           "main-road-5-keys.png",     "main-road-6-taps.png"};
    for (const char* name : names)
        fs::remove(shots / name);
    std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                          root.string() + "' --script '" + MAIN_ROAD_SCRIPT + "' 2>&1";
    auto result = runChild({"/bin/sh", "-c", command});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
    for (const char* name : names)
        EXPECT_EQ(pngSize(shots / name), (std::pair{320, 240})) << name;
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
