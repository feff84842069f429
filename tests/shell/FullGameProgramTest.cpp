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
    // Every shot the script takes but its last is saved as a picture of the screen; the last comes
    // after the game's own way out and is never taken.
    void expectShotsUntilTheEnd(const char* script) const {
        std::vector<std::string> names;
        std::ifstream in(script);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("shot ", 0) == 0)
                names.push_back(line.substr(5));
        ASSERT_GE(names.size(), 2u);
        for (size_t i = 0; i + 1 < names.size(); ++i)
            EXPECT_EQ(pngSize(shots / names[i]), (std::pair{320, 240})) << names[i];
        EXPECT_FALSE(fs::exists(shots / names.back())) << names.back() << ": the program ended before it";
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
    expectShotsUntilTheEnd(FULL_GAME_1_SCRIPT);
    // The first sitting's save, as the load list shows it: the Knight on the easiest level, twelve days
    // gone (two weeks ended from the menu, the first after four days, and a day of steps).
    const SaveEntry saved = saveEntry("1");
    ASSERT_TRUE(saved.readable);
    EXPECT_EQ(saved.displayName, u"Alric the Shieldbearer");
    EXPECT_EQ(saved.portrait, "Img\\Heroes\\Knight");
    EXPECT_EQ(saved.difficulty, u"0");
    EXPECT_EQ(saved.daysLeft, u"888");

    play(FULL_GAME_2_SCRIPT);
    expectShotsUntilTheEnd(FULL_GAME_2_SCRIPT);
    EXPECT_TRUE(fs::exists(root / "1.sav")) << "winning keeps the save";
}

TEST_F(FullGameProgramTest, AGameWhoseDaysRunOutEndsOnTheFailScreen) {
    removeShots("lost-game-");
    play(LOST_GAME_SCRIPT);
    expectShotsUntilTheEnd(LOST_GAME_SCRIPT);
}

} // namespace
