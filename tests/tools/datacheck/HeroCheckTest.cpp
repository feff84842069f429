// The data check of the hero's sections, on copies of the default data set: the classes made by the
// game's loader, their ranks and starting armies, the scores, the difficulties and the hero's pictures.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// Damages the hero's data in a copy under `root`, runs check() and looks for the matching finding
// in `report`. Edits change files only, so they must come before the check() that is to see them.
// An undamaged run comes first as the baseline, then a table of single edits to ov.ini, and last
// the pictures and the language texts.
class HeroCheckTest : public DataCheckTest {
protected:
    std::string readOvIni() const { return readRootFile("ov.ini"); }
    // The joined ov.ini with the first `from` after `after` replaced by `to`.
    void editOvIni(const std::string& after, const std::string& from, const std::string& to) {
        editRootFile("ov.ini", after, from, to);
    }
};

// The baseline for the tests below: with no edit the report is empty, so what they find comes from
// their own damage. A failure prints the listing.
TEST_F(HeroCheckTest, TheDefaultHeroDataIsClean) {
    check();
    EXPECT_TRUE(report.empty()) << listing();
}

TEST_F(HeroCheckTest, EachBrokenRuleOfTheHerosSectionsIsNamed) {
    // One row is one edit and the finding it must cause. `after` picks the block, since a key such
    // as Level4 can stand in several classes and the first match past the anchor is the one
    // replaced.
    struct Case {
        const char* after;
        const char* from;
        const char* to;
        const char* finding;
    };
    // Two rows may share an edit, as renaming Barbarian's Level4 to Level7 breaks two rules:
    // Level0 to Level3 leave 4 ranks, and Level7 lies past the gap. The ":15" in the Paladin's
    // Army row keeps it from matching inside InstantArmy = "Militia".
    const Case cases[] = {
        {"Knight {", "Cavalry:2", "Cavalry:5", "the starting squad of 5 Cavalry is out of control at Level0"},
        {"Knight {", "Villains = 3", "Villains = 7", "Knight.Level3: Villains is 7, not 1 to 4"},
        {"Paladin {", "InstantArmy = \"Militia\"", "InstantArmy = \"Dragons\"",
         "Paladin.Level0: InstantArmy is no unit: Invalid Unit ID: <Dragons>"},
        {"Barbarian {", "Level4 {", "Level7 {", "Barbarian has 4 ranks, fewer than 6"},
        {"Barbarian {", "Level4 {", "Level7 {", "Barbarian.Level7 is past a gap"},
        {"Sorceress {", "Level9 {", "Level12 {", "Sorceress.Level12 is past a gap or no rank"},
        {"Knight {", "Title = \"Shieldbearer\" ", "", "Knight.Level0 has no Title"},
        {"Paladin {", "Army = \"Militia:15", "Army = \"Wyrms:15",
         "the game's making of a Paladin stops: Invalid Unit ID"},
        {"StartHero {", "Barbarian {", "Barbarians {", "no class \"StartHero.Barbarian\""},
        {"StartHero {", "X0 = 11", "X0 = 3",
         "the start cell (3, 31) is not a free walkable cell of \"Vaelmark\""},
        {"Scores {", "FollowersKilled = -1", "FollowersKilled = 2",
         "Scores.FollowersKilled is not a number below 0"},
        {"HardLevels {", "Days = 600", "Days = 950", "HardLevels.1.Days is not a number of 200 to 1000"},
        {"HardLevels {", "Days = 250", "Days = 150", "HardLevels.3.Days is not a number of 200 to 1000"},
        {"HardLevels {", "ScoreMul = 3 ScoreDiv = 2", "ScoreMul = 1 ScoreDiv = 2",
         "HardLevels.2: ScoreMul / ScoreDiv is not above"},
        {"HardLevels {", "ScoreDiv = 1", "ScoreDiv = 0",
         "HardLevels.1: ScoreMul and ScoreDiv are not numbers above 0"},
    };
    const std::string original = readOvIni();
    for (const Case& c : cases) {
        // Starts each row from the unedited text. Without this the edits would pile up, and the
        // second Barbarian row would no longer find that class's Level4.
        writeFile(root / "ov.ini", original);
        editOvIni(c.after, c.from, c.to);
        check();
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_TRUE(report.mentions("ov.ini", c.finding)) << c.finding << "\n" << listing();
    }
}

TEST_F(HeroCheckTest, TheHerosPicturesAndAnimations) {
    fs::remove(root / "Img/Main/fly.Layer 3.s16");
    // The target already exists, and copy_file fails on an existing file without
    // overwrite_existing. The Peasants picture is 48 x 40 where a map cell needs 48 x 48.
    fs::copy_file(root / "Img/Army/Peasants.Layer 1.s16", root / "Img/Main/sail.Layer 1.s16",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(root / "anim.ini", std::ios::binary);
    std::string anim((std::istreambuf_iterator<char>(in)), {});
    anim.replace(anim.find("sail.Layer 4\"\n  Count = 4"), 24, "sail.Layer 4\"\n  Count = 3");
    writeFile(root / "anim.ini", anim);
    check();
    EXPECT_TRUE(report.mentions("anim.ini", "\"Img\\Main\\fly.Layer 3\" not found")) << listing();
    EXPECT_TRUE(report.mentions("anim.ini",
                                "the hero's animations are missing or wrong: \"Sail\" (the 4 frames "
                                "from \"Img\\Main\\sail.Layer 4\")"))
        << listing();
    // The wrong size is reported under ov.ini, not under anim.ini like the two findings above, so
    // the file name is part of what is tested.
    EXPECT_TRUE(
        report.mentions("ov.ini", "picture \"Img\\Main\\sail.Layer 1\" is 48 x 40, not a map cell's 48 x 48"))
        << listing();
}

TEST_F(HeroCheckTest, TitlesClassesAndDifficultiesNeedTheirTexts) {
    // The new title and difficulty are well formed but have no text in English.lng.txt. Both names
    // must come out in one finding, the title ahead of the difficulty.
    editOvIni("Sorceress {", "Title = \"Runereader\"", "Title = \"Runereaders\"");
    editOvIni("HardLevels {", "\"Veteran\"", "\"Veterans\"");
    check();
    EXPECT_TRUE(report.mentions("English.lng.txt",
                                "classes, titles and difficulties of ov.ini: Runereaders, Veterans"))
        << listing();
}

} // namespace
