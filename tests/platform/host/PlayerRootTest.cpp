// The installed game's device root: where the player's folder lies, and its filling from the installed
// data on the first start and on upgrades, which never touches the player's settings and saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/host/PlayerRoot.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TempFolder;

// Sets or removes an environment variable for a scope.
class ScopedVariable {
public:
    // A missing value removes the variable, while an empty string sets it to empty, so a test can
    // tell the two states apart.
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name) {
        // The old value is copied into a string at once, because the pointer from getenv may stop
        // being valid after the setenv or unsetenv below.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Without an old value the variable is removed again, not left behind as an empty one.
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(PlayerRootFolder, FromTheDataHomeElseTheHomeFolder) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        // The expected folder; an empty string means that neither variable gives a usable place.
        const char* folder;
    } cases[] = {
        {"/x/data", "/h", "/x/data/orvane"},
        {"/x/data", std::nullopt, "/x/data/orvane"},
        {std::nullopt, "/h", "/h/.local/share/orvane"},
        {"", "/h", "/h/.local/share/orvane"},     // empty counts as unset
        {"data", "/h", "/h/.local/share/orvane"}, // a relative one is ignored
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "home", ""},
    };
    // Both variables are set or removed in every round, so the environment of whoever runs the
    // tests has no influence. They are restored at the end of each round.
    for (const Case& c : cases) {
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(platform::playerRootFolder("orvane"), c.folder)
            << c.dataHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

TEST(InstalledDataFolder, IsTakenFromTheProgramsOwnFolder) {
    // On Linux this link leads to the running program. For /a/bin/test the expected folder is
    // /a/share/orvane/device, and as plain strings are compared, the ".." must be gone from the
    // result.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(platform::installedDataFolder("../share/orvane/device"),
              (program.parent_path().parent_path() / "share/orvane/device").string());
}

// Installed data and player's root lie side by side in one temporary folder. SetUp writes only the
// data side with stamp "1", so each test starts without a root unless it writes files there
// itself.
class FillPlayerRoot : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("data/ov.ini", "Army {}\n");
        folder.write("data/Orvane.CFG", "CurLanguage=English\n");
        folder.write("data/Img/Army/Knights.Layer 1.s16", "knight");
        folder.write("data/English/English.lng.txt", "words");
        stamp("1");
    }

    // Writing another version here is how a test plays an upgrade; the root's own stamp is changed
    // only by a fill.
    void stamp(const std::string& version) const { folder.write("data/.data-stamp", version); }
    bool fill() { return platform::fillPlayerRoot(data(), root(), error); }
    std::string data() const { return (folder.path() / "data").string(); }
    std::string root() const { return (folder.path() / "root").string(); }
    std::string inRoot(const std::string& relative) const { return folder.read("root/" + relative); }

    // Every file of the root named as the fill's temporary copies are (".<name>.<pid>.tmp").
    std::vector<std::string> temporaryFiles() const {
        // The leading dot matters: a player's "2.sav.tmp" has the same extension but is not a
        // leftover of the fill. The root must exist by now, as the iterator throws on a missing
        // folder.
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path() / "root"))
            if (entry.path().extension() == ".tmp" && entry.path().filename().string()[0] == '.')
                found.push_back(entry.path().string());
        return found;
    }

    TempFolder folder;
    std::string error;
};

TEST_F(FillPlayerRoot, TheFirstStartCopiesEveryFileAndTheStampLast) {
    ASSERT_TRUE(fill()) << error;
    EXPECT_EQ(inRoot("ov.ini"), "Army {}\n");
    EXPECT_EQ(inRoot("Orvane.CFG"), "CurLanguage=English\n") << "the template, as no settings exist yet";
    EXPECT_EQ(inRoot("Img/Army/Knights.Layer 1.s16"), "knight");
    EXPECT_EQ(inRoot("English/English.lng.txt"), "words");
    EXPECT_EQ(inRoot(".data-stamp"), "1");
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(FillPlayerRoot, TheSameStampCopiesNothing) {
    ASSERT_TRUE(fill()) << error;
    // Both changes are made under the unchanged stamp "1": an overwritten edit or a newly arrived
    // anim.ini would each betray a copy.
    folder.write("root/ov.ini", "the player's edit");
    folder.write("data/anim.ini", "new");
    ASSERT_TRUE(fill()) << error;
    EXPECT_EQ(inRoot("ov.ini"), "the player's edit");
    EXPECT_FALSE(folder.exists("root/anim.ini"));
}

TEST_F(FillPlayerRoot, AnUpgradeBringsTheNewDataAndKeepsThePlayersSettingsAndSaves) {
    ASSERT_TRUE(fill()) << error;
    folder.write("root/Orvane.CFG", "CurLanguage=Deutsch\n");
    // A save, its backup, a half-written save and a save in a subfolder. The data later gets its
    // own 1.sav and Img/3.sav, so those two test against overwriting and the other two against
    // removal.
    const char* saves[] = {"1.sav", "1.sav.bak", "2.sav.tmp", "Img/3.sav"};
    for (const char* save : saves)
        folder.write(std::string("root/") + save, std::string("game ") + save);
    // Three kinds of change: a file with new content, a new settings template that must not
    // replace the player's, and a file in a folder the root does not have yet.
    folder.write("data/ov.ini", "Army { Units {} }\n");
    folder.write("data/Orvane.CFG", "CurLanguage=English\nAnimation=ON\n");
    folder.write("data/Img/Main/cav.Layer 1.s16", "rider");
    folder.write("data/1.sav", "a save in the data");
    folder.write("data/Img/3.sav", "another");
    stamp("2");

    // The data now says "2" and the root still "1", so this fill copies again.
    ASSERT_TRUE(fill()) << error;
    EXPECT_EQ(inRoot("ov.ini"), "Army { Units {} }\n");
    EXPECT_EQ(inRoot("Img/Main/cav.Layer 1.s16"), "rider");
    EXPECT_EQ(inRoot("Orvane.CFG"), "CurLanguage=Deutsch\n");
    for (const char* save : saves)
        EXPECT_EQ(inRoot(save), std::string("game ") + save);
    EXPECT_EQ(inRoot(".data-stamp"), "2");
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(FillPlayerRoot, SettingsInAnotherLetterCaseAreThePlayers) {
    // The root has no stamp, so a full fill runs and only the settings template is held back,
    // though its name differs in case from the player's file.
    folder.write("root/orvane.cfg", "mine");
    ASSERT_TRUE(fill()) << error;
    EXPECT_FALSE(fs::exists(folder.path() / "root/Orvane.CFG")) << "the device would find the template first";
    EXPECT_EQ(inRoot("orvane.cfg"), "mine");
}

TEST_F(FillPlayerRoot, AFillCutShortIsDoneAgainAtTheNextStart) {
    // What an interrupted first start leaves: some files, no stamp.
    folder.write("root/ov.ini", "Arm");
    // Without a stamp in the root, a file that is already there does not count as complete, so the
    // cut "Arm" is replaced by the whole text.
    ASSERT_TRUE(fill()) << error;
    EXPECT_EQ(inRoot("ov.ini"), "Army {}\n");
    EXPECT_EQ(inRoot("English/English.lng.txt"), "words");
    EXPECT_EQ(inRoot(".data-stamp"), "1");
}

TEST_F(FillPlayerRoot, AFailedCopyIsReportedAndLeavesNoStamp) {
    // A folder where the data has a file: the rename cannot replace it.
    folder.write("root/ov.ini/keep", "x");
    EXPECT_FALSE(fill());
    EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
    EXPECT_NE(error.find("ov.ini"), std::string::npos) << error;
    // With no stamp the next start fills again instead of taking the root as complete.
    EXPECT_FALSE(folder.exists("root/.data-stamp"));
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(FillPlayerRoot, NoDataOrNoRootIsReported) {
    EXPECT_FALSE(platform::fillPlayerRoot((folder.path() / "none").string(), root(), error));
    EXPECT_EQ(error, "no game data in " + (folder.path() / "none").string());
    // A plain file cannot hold a folder, so making "file/root" must fail.
    folder.write("file", "");
    EXPECT_FALSE(platform::fillPlayerRoot(data(), (folder.path() / "file/root").string(), error));
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

} // namespace
