// The built program `orvane` run headless on a copy of the default data set with the template
// settings, through the screens of play (tests/scripts/screens.txt) and to a game lost when its days
// run out (a script this test writes); the saves they need are made by the game in this process.
#include <gtest/gtest.h>

#include <fstream>

#include "PlaySupport.h"
#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PlayScreensProgramTest : public PlayTest {
protected:
    // The shots go into the build folder, where the report of a run finds them.
    fs::path shots() const {
        const char* dir = std::getenv("ORVANE_BINARY_DIR");
        return dir ? fs::path(dir) : device.path();
    }
    // Runs the program on the device root with the script; standard error is part of the output.
    testing_support::ChildResult runProgram(const fs::path& script) {
        restart();
        fs::remove(device.path() / "root" / ".orvane.lock");
        std::string command = "cd '" + shots().string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                              (device.path() / "root").string() + "' --script '" + script.string() + "' 2>&1";
        return testing_support::runChild({"/bin/sh", "-c", command});
    }
    bool same(const char* a, const char* b) const { return fileBytes(shots() / a) == fileBytes(shots() / b); }
    static void removeShots(const fs::path& dir, const char* prefix) {
        for (const auto& file : fs::directory_iterator(dir))
            if (file.path().filename().string().rfind(prefix, 0) == 0)
                fs::remove(file.path());
    }
};

TEST_F(PlayScreensProgramTest, TheScreensOfPlayAndBackToTheGame) {
    // The sailing save, a year before the run's own day, so that it lists second.
    ASSERT_TRUE(start());
    newGame();
    sailAtSea();
    const NarrowString sailing = saveOn(2003, 3, 3);
    removeShots(shots(), "screens-");
    auto result = runProgram(SCREENS_SCRIPT);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("[Error]"), std::string::npos) << result.output;
    for (int i = 1; i <= 31; ++i) {
        bool shot = false;
        for (const auto& file : fs::directory_iterator(shots()))
            shot = shot || file.path().filename().string().rfind(formatString("screens-%02d-", i), 0) == 0;
        EXPECT_TRUE(shot) << "shot " << i;
    }
    EXPECT_TRUE(same("screens-01-start-menu.png", "screens-03-start-menu.png"))
        << "Cancel turned the screen back";
    EXPECT_FALSE(same("screens-01-start-menu.png", "screens-02-options-flipped.png"));
    EXPECT_TRUE(same("screens-05-game-menu.png", "screens-07-game-menu.png")) << "esc left the menu open";
    for (const char* back :
         {"screens-09-adventure.png", "screens-12-adventure.png", "screens-17-adventure.png"})
        EXPECT_TRUE(same("screens-04-adventure.png", back)) << back;
    EXPECT_FALSE(same("screens-05-game-menu.png", "screens-16-game-menu-german.png"));
    EXPECT_FALSE(same("screens-19-adventure-sailing.png", "screens-22-adventure-sorrowen.png"));
    for (const char* back : {"screens-24-adventure-sorrowen.png", "screens-27-adventure-sorrowen.png",
                             "screens-29-adventure-sorrowen.png", "screens-31-adventure-sorrowen.png"})
        EXPECT_TRUE(same("screens-22-adventure-sorrowen.png", back)) << back;
    // Erase answered by esc kept both saves; the settings hold the options and the language chosen.
    EXPECT_TRUE(device.has(sailing + ".sav"));
    EXPECT_TRUE(device.has("2.sav")) << "the run's own save";
    const std::string settings = device.get("Orvane.CFG");
    for (const char* line : {"Animation=OFF", "FlipScreen=OFF", "CurLanguage=English"})
        EXPECT_NE(settings.find(line), std::string::npos) << line;
}

// A new game at the hardest level, "End Of Week" until the days run out, the fail screen, and esc.
TEST_F(PlayScreensProgramTest, AGameLostWhenItsDaysRunOut) {
    ASSERT_TRUE(start());
    const int days = daysAllowed(3);
    const int weeks = days / 7 + (days % 7 ? 1 : 0);
    ASSERT_GT(weeks, 1);
    std::string script = "# A new game at the hardest level, the week ended from the game menu until its " +
                         std::to_string(days) +
                         " days run out.\nticks 1900\ntap 257 58\ntap 124 95\n"
                         "tap 262 92\ntext \"Ilsa\"\npress OK\ntap 79 195\ntap 159 218\nticks 200\n";
    // Each week's end but the last: its box (esc answers "Continue"), its report's OK, and esc for a
    // box the report may open.
    for (int week = 1; week < weeks; ++week)
        script += "tap 279 225\ntap 96 113\nticks 200\nkey ESC\nticks 200\ntap 159 208\nticks 200\nkey ESC\n";
    script += "tap 279 225\ntap 96 113\nticks 200\nshot lose-fail.png\nkey ESC\nticks 200\nshot "
              "lose-after-esc.png\n";
    const fs::path file = device.path() / "lose.txt";
    std::ofstream(file) << script;
    removeShots(shots(), "lose-");
    auto result = runProgram(file);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("[Error]"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(shots() / "lose-fail.png"));
    EXPECT_FALSE(fs::exists(shots() / "lose-after-esc.png")) << "esc ended the program";
}

} // namespace
