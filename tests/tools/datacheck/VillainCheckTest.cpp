// The data check of the villains and castles, on copies of the default data set: the villains read and
// placed by the game's loader, against the castles of each continent, their pieces, rewards, texts and
// portraits, and each castle's id and cells.
#include <string>
#include <vector>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// The tests edit the villains and castles of ov.ini or the portrait files, run check() and ask the
// report for each expected finding. editOvIni() takes a section to start from, because a piece
// such as "PX = 4 PY = 2" does not say which list is meant. Cases are run one after another, each
// from the original file, and findings beyond the expected ones do not fail them.
class VillainCheckTest : public DataCheckTest {
protected:
    // This hides the fixture's editOvIni() of two arguments, so edits in this class have to name
    // the text they come after.
    void editOvIni(const std::string& after, const std::string& from, const std::string& to) {
        editRootFile("ov.ini", after, from, to);
    }
};

TEST_F(VillainCheckTest, EachBrokenRuleOfTheVillainsAndCastlesIsNamed) {
    struct Edit {
        const char* after;
        const char* from;
        const char* to;
    };
    // Edits that break one rule each, run together while the game reads on; those that stop the
    // reading of the villains run alone.
    struct Case {
        std::vector<Edit> edits;
        std::vector<const char*> findings;
    };
    // Some edits of the first case make two findings. "Nowhere" is reported as an unknown
    // continent and also stops the placing, and the second "Keldraith" is both a repeated id and a
    // name not meant for continent 1. Three villains for three castles is already reported, so
    // equal numbers are not enough. A Sorceress's ranks add up to 18, one more than the 17
    // villains. In the third case "01" is read as 1 and collides with the first villain.
    const Case cases[] = {
        {{{"Villains {", "Continent = \"Vaelmark\"", "Continent = \"Nowhere\""},
          {"Villains {", "PX = 4 PY = 2", "PX = 2 PY = 1"},
          {"Villains {", "Reward = 34000", "Reward = 100"},
          {"Villains {", "Reward = 15500 Continent = \"Ithquar\"", "Reward = 15500 Continent = \"Durmholt\""},
          {"Sorceress {", "Villains = 3 InstantArmy", "Villains = 4 InstantArmy"},
          {"Sorrowen {", "Noctavell    {", "Keldraith    {"},
          {"Vaelmark {", "X = 35 Y = 43", "X = 35 Y = 44"}},
         {"Villain1: Continent is no continent of \"Maps\"",
          "a new game's placing of the villains stops: Invalid Continent ID: Nowhere",
          "Villain2 has the puzzle piece (2, 1) of Villain1",
          "Villain17 pays 100, less than Villain16 with a weaker army (21000)",
          "\"Durmholt\" has 3 villains for 3 castles",
          "a Sorceress's ranks ask for 18 villains, but there are 17",
          "the castle id \"Keldraith\" stands twice in the world",
          "the castle \"Keldraith\" of \"Sorrowen\" is none of the random maps' castle names of continent 1",
          "the castle \"Keldraith\" at (35, 44) stands on terrain 9 with terrain 10 below"}},
        {{{"Villains {", "Army = \"Peasants:30,Briarlings:10,Gnomes:6\"", "Army = \"\""},
          {"Villains {", "PX = 4 PY = 2", "PX = 4"},
          {"Villains {", "PX = 1 PY = 4", "PX = 1 PY = 5"}},
         {"Villain1: the Army has no squad", "Villain2: PX and PY are not both numbers of 0 to 4",
          "Villain3: PX and PY are not both numbers of 0 to 4"}},
        {{{"Villains {", "  2 {", "  01 {"}},
         {"the game's reading of the villains stops: Duplicate Villain number 1"}},
        {{{"Villains {", "Army = \"Peasants:30,", "Army = \"Ogres:30,"}},
         {"the game's reading of the villains stops: Invalid Unit ID: <Ogres>"}},
        {{{"Villains {", "Villains {", "Vilains {"}},
         {"no \"Villains\": a game without contracts can never be won"}},
    };
    const std::string original = readRootFile("ov.ini");
    for (const Case& c : cases) {
        writeFile(root / "ov.ini", original);
        // The edits of a case add up in the one file, and a later edit searches the text the
        // earlier ones left.
        for (const Edit& edit : c.edits)
            editOvIni(edit.after, edit.from, edit.to);
        check();
        for (const char* finding : c.findings)
            EXPECT_TRUE(report.mentions("ov.ini", finding)) << finding << "\n" << listing();
    }
}

TEST_F(VillainCheckTest, EveryVillainHasHisTextsAndFourPortraits) {
    // Renumbering the last villain leaves number 18 without texts and portraits, so this one edit
    // provokes both the language finding and the missing "18.0".
    editOvIni("Villains {", "  17 {", "  18 {");
    fs::remove(root / "Img/Villains/5.2.s16");
    // The portrait exists but has the wrong size, 28 x 24. Without overwrite_existing the copy
    // would fail, as the target is already there.
    fs::copy_file(root / "Img/UI/NoWeapon.s16", root / "Img/Villains/6.3.s16",
                  fs::copy_options::overwrite_existing);
    check();
    EXPECT_TRUE(report.mentions("English.lng.txt",
                                "no entry for the villains and castles of ov.ini: Villain18, "
                                "Villain18.Alias, Villain18.Features, Villain18.Crimes"))
        << listing();
    EXPECT_TRUE(report.mentions("ov.ini", "picture \"Img\\Villains\\18.0\" not found")) << listing();
    EXPECT_TRUE(report.mentions("ov.ini", "picture \"Img\\Villains\\5.2\" not found")) << listing();
    EXPECT_TRUE(
        report.mentions("ov.ini", "picture \"Img\\Villains\\6.3\" is 28 x 24, not a portrait's 48 x 48"))
        << listing();
}

} // namespace
