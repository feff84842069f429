// A whole game and a lost one, played by the built program from input scripts on fresh copies of the
// default data set: the full game's two sittings (tests/scripts/full-game-1.txt, then
// full-game-2.txt on the same device root: the save of the first is loaded by the second and ends on
// the winner screen) and a game whose days run out (tests/scripts/lost-game.txt) on the fail screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ProgramRun.h"
#include "engine/core/MemoryStream.h"
#include "game/shell/LoadGameEntry.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FullGameProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(DEVICE_ROOT, root, fs::copy_options::recursive);
        const char* dir = std::getenv("ORVANE_BINARY_DIR");
        shots = dir ? fs::path(dir) / "program-shots" : folder.path();
        fs::create_directories(shots);
    }
    // The shots named with the prefix are removed before the run that makes them.
    void removeShots(const std::string& prefix) const {
        for (const auto& file : fs::directory_iterator(shots))
            if (file.path().filename().string().rfind(prefix, 0) == 0)
                fs::remove(file.path());
    }
    // The run ends by the game's own way out, with nothing on its output (no "[Error]" line).
    void play(const char* script) const {
        auto result = runProgramScript(root, script, shots);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output.find("[Error]"), std::string::npos) << result.output;
        EXPECT_EQ(result.output, "");
    }
    void expectShots(const std::vector<const char*>& names) const {
        for (const char* name : names)
            EXPECT_EQ(pngSize(shots / name), (std::pair{320, 240})) << name;
    }
    SaveEntry saveEntry(const char* name) const {
        std::ifstream in(root / (std::string(name) + ".sav"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        MemoryStream stream;
        stream.write(bytes.data(), std::uint32_t(bytes.size()));
        stream.seek(0);
        return readSaveEntry(stream, name);
    }

    testing_support::TempFolder folder;
    fs::path root = folder.path() / "device";
    fs::path shots;
};

TEST_F(FullGameProgramTest, AGameFromTheStartMenuToTheWinnerScreenInTwoSittings) {
    removeShots("full-game-");
    play(FULL_GAME_1_SCRIPT);
    expectShots({"full-game-01-start-menu.png", "full-game-02-new-game.png", "full-game-03-adventure.png",
                 "full-game-04-town.png", "full-game-05-news.png", "full-game-06-artifact.png",
                 "full-game-07-puzzle.png", "full-game-08-week-report.png", "full-game-09-siege-weapons.png",
                 "full-game-10-band.png", "full-game-11-siege.png", "full-game-12-saved.png"});
    EXPECT_FALSE(fs::exists(shots / "full-game-13-after-quit.png")) << "Quit's Yes ended the program";
    // The first sitting's save, as the load list shows it: the Knight on the easiest level, eleven
    // days gone (two weeks ended from the menu, the first after four days).
    const SaveEntry saved = saveEntry("1");
    ASSERT_TRUE(saved.readable);
    EXPECT_EQ(saved.displayName, u"Alric the Shieldbearer");
    EXPECT_EQ(saved.portrait, "Img\\Heroes\\Knight");
    EXPECT_EQ(saved.difficulty, u"0");
    EXPECT_EQ(saved.daysLeft, u"889");

    play(FULL_GAME_2_SCRIPT);
    expectShots({"full-game-14-load-list.png", "full-game-15-loaded.png", "full-game-16-sceptre-cell.png",
                 "full-game-17-winner.png"});
    EXPECT_FALSE(fs::exists(shots / "full-game-18-after-exit.png")) << "Exit ended the program";
    EXPECT_TRUE(fs::exists(root / "1.sav")) << "winning keeps the save";
}

TEST_F(FullGameProgramTest, AGameWhoseDaysRunOutEndsOnTheFailScreen) {
    removeShots("lost-game-");
    play(LOST_GAME_SCRIPT);
    expectShots({"lost-game-1-adventure.png", "lost-game-2-half-way.png", "lost-game-3-fail.png"});
    EXPECT_FALSE(fs::exists(shots / "lost-game-4-after-esc.png")) << "esc ended the program";
}

} // namespace
