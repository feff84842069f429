// The installed game: `cmake --install` into a prefix of its own, then the installed program started
// without --root, as the desktop's menu starts it, on a player's folder under a data home of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ChildResult;
using testing_support::runChild;

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a program started next can read it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    // The 8 signature bytes and the 8 bytes of length and type of the first chunk come before the
    // width at 16 and the height at 20, so 24 bytes are enough.
    const std::string header = readFile(file).substr(0, 24);
    if (header.size() < 24 || header.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        // PNG numbers are big-endian: 00 00 01 40 is 256 + 64 = 320. The cast to unsigned keeps a
        // byte of 0x80 or more from turning negative and spoiling the bits above it.
        auto byte = [&](size_t i) { return int(static_cast<unsigned char>(header[at + i])); };
        return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    };
    return {be32(16), be32(20)};
}

class InstalledGame : public ::testing::Test {
protected:
    // Each test installs into a folder of its own, so a test may change the installed data.
    // DESTDIR is emptied because a value inherited from the environment would be put in front of
    // the prefix.
    void SetUp() override {
        // The launcher's part of the install writes its registry value below the configuration home.
        ChildResult install =
            runChild({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix.string()}, nullptr,
                     {"XDG_CONFIG_HOME=" + (work.path() / "config").string(), "DESTDIR="});
        // A fatal failure in SetUp keeps the test body from running, so no test works on half an
        // install.
        ASSERT_EQ(install.status, 0) << install.output;
    }

    // The installed program started headless without --root under the test's data home, with a
    // script that waits for the start menu and takes a shot of it.
    ChildResult start(const std::string& dataHome = "") {
        const fs::path shot = work.path() / "start.png";
        // One test starts the game several times, and a shot left by an earlier start would hide
        // that a later one took none.
        fs::remove(shot);
        work.write("start.txt", "ticks 2500\nshot " + shot.string() + "\nquit\n");
        // With exec the program replaces the shell, so the status is the program's own. Standard
        // error joins the output, so a test that expects empty output rules out error messages
        // too. HOME also lies in the test's folder, which keeps the real one out of play.
        ChildResult result =
            runChild({"/bin/sh", "-c",
                      "exec '" + program().string() + "' --script '" + (work.path() / "start.txt").string() +
                          "' 2>&1"},
                     nullptr,
                     {"XDG_DATA_HOME=" + (dataHome.empty() ? (work.path() / "data").string() : dataHome),
                      "HOME=" + (work.path() / "home").string()});
        // This has to be EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(pngSize(shot), (std::pair{320, 240})) << result.output;
        return result;
    }

    // A saved game made by the game's own code in the player's folder.
    void saveAGame() {
        ChildResult saved = runChild({SAVEGEN_TOOL, player.string(), "new", "Knight"});
        ASSERT_EQ(saved.status, 0) << saved.output;
        // The tool prints the number of the save it made, which is why the tests look for 1.sav.
        ASSERT_EQ(saved.output, "1\n");
    }

    fs::path program() const { return prefix / "bin/orvane"; }

    // The folder must be declared before the paths, because members are initialised in the order
    // of declaration and each path is built from one above it.
    testing_support::TempFolder work;
    fs::path prefix = work.path() / "prefix";
    fs::path data = prefix / "share/orvane/device";
    fs::path player = work.path() / "data/orvane";
};

TEST_F(InstalledGame, HoldsTheProgramItsDataTheDesktopEntryAndTheIcon) {
    EXPECT_TRUE(fs::is_regular_file(program()));
    EXPECT_EQ(readFile(data / "ov.ini"), readFile(fs::path(BUILD_DIR) / "device/ov.ini"));
    EXPECT_EQ(readFile(data / ".data-stamp").size(), 65u) << "a SHA-256 in hex and a line feed";
    EXPECT_EQ(readFile(data / "Orvane.CFG"), readFile(SETTINGS_TEMPLATE))
        << "the template, never the settings of a game played in the build folder";
    // The installed data must hold nothing that a run of the game leaves behind; the stamp is the
    // one name with a leading dot that may appear.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == ".data-stamp" || name[0] != '.') << "a lock, a socket or a hidden file: " << name;
        EXPECT_NE(entry.path().extension(), ".sav") << "a saved game: " << name;
        EXPECT_NE(entry.path().extension(), ".bak") << name;
        EXPECT_NE(entry.path().extension(), ".tmp") << name;
    }

    const std::string entry = readFile(prefix / "share/applications/orvane.desktop");
    // The line feeds on both sides make the whole line match, so the entry starts the program by
    // its full path and without arguments.
    EXPECT_NE(entry.find("\nExec=" + program().string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=orvane\n"), std::string::npos) << entry;
    ChildResult valid =
        runChild({DESKTOP_FILE_VALIDATE, (prefix / "share/applications/orvane.desktop").string()});
    EXPECT_EQ(valid.status, 0) << valid.output;
    // A warning can leave the status at zero, so the output has to be empty as well.
    EXPECT_EQ(valid.output, "");

    const fs::path icons = prefix / "share/icons/hicolor";
    EXPECT_TRUE(fs::is_regular_file(icons / "scalable/apps/orvane.svg"));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(pngSize(icons / folder / "apps/orvane.png"), (std::pair{size, size})) << folder;
    }
}

TEST_F(InstalledGame, StartsOnThePlayersFolderAndKeepsHisSettingsAndSavesThroughAnUpgrade) {
    ChildResult first = start();
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, "");
    // The first start has filled the player's folder from the installed data, stamp included.
    EXPECT_EQ(readFile(player / "ov.ini"), readFile(data / "ov.ini"));
    EXPECT_EQ(readFile(player / "English/English.lng.txt"), readFile(data / "English/English.lng.txt"));
    EXPECT_EQ(readFile(player / ".data-stamp"), readFile(data / ".data-stamp"));
    std::string settings = readFile(player / "Orvane.CFG");
    // The check also protects the edit further down, where replace would throw if the text were
    // not found. The 12 there is the length of Animation=ON.
    ASSERT_NE(settings.find("Animation=ON"), std::string::npos) << settings;
    EXPECT_NE(settings.find("ScrWidth=240"), std::string::npos) << "the game wrote its settings back";

    // The player changes a setting and saves a game.
    settings.replace(settings.find("Animation=ON"), 12, "Animation=OFF");
    writeFile(player / "Orvane.CFG", settings);
    saveAGame();
    const std::string save = readFile(player / "1.sav");
    // The backup is a plain copy, made to see that an upgrade keeps the player's other files too.
    writeFile(player / "1.sav.bak", save);

    // The stamps are still equal, so this start must leave the player's settings and save as they
    // are.
    ChildResult second = start();
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(readFile(player / "Orvane.CFG").find("Animation=OFF"), std::string::npos);
    EXPECT_EQ(readFile(player / "1.sav"), save);

    // A newer version of the game: its data changed, with a new stamp and a new settings template.
    writeFile(data / "ov.ini", readFile(data / "ov.ini") + "; a newer version\n");
    // The extra line exists only in the new template, so finding it in the player's settings later
    // would show that they were overwritten or merged.
    writeFile(data / "Orvane.CFG", readFile(data / "Orvane.CFG") + "Renderer=GDI\n");
    // The new stamp is not a hash at all; for the upgrade it only has to differ from the one in
    // the player's folder.
    writeFile(data / ".data-stamp", "a newer stamp\n");
    ChildResult upgraded = start();
    ASSERT_EQ(upgraded.status, 0) << upgraded.output;
    // The upgrade replaces the game's own data and the stamp, while the settings and saves checked
    // below keep the player's content.
    EXPECT_EQ(readFile(player / "ov.ini"), readFile(data / "ov.ini"));
    EXPECT_EQ(readFile(player / ".data-stamp"), "a newer stamp\n");
    const std::string kept = readFile(player / "Orvane.CFG");
    EXPECT_NE(kept.find("Animation=OFF"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("Renderer=GDI"), std::string::npos) << kept;
    EXPECT_EQ(readFile(player / "1.sav"), save);
    EXPECT_EQ(readFile(player / "1.sav.bak"), save);
    // Equal bytes do not prove that the save is still usable, so the tool also loads it from the
    // upgraded folder.
    ChildResult loaded = runChild({SAVEGEN_TOOL, player.string(), "resave", "1"});
    EXPECT_EQ(loaded.status, 0) << "the save loads on the new data: " << loaded.output;
}

TEST_F(InstalledGame, WithoutADataHomeThePlayersFolderIsBelowHome) {
    // The base directory rules ask for absolute paths, so a relative data home counts as unset and
    // .local/share below HOME is used.
    ChildResult result = start("relative/is/ignored");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(readFile(work.path() / "home/.local/share/orvane/ov.ini"), readFile(data / "ov.ini"));
    // The folder used by the other tests must not appear, or the game would have written to two
    // places.
    EXPECT_FALSE(fs::exists(player));
}

} // namespace
