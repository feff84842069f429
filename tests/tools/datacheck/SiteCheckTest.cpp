// The data check of the small sites, on copies of the default data set: the chests' BonusDef rules and
// the dwellings' units, the passage maps and artifacts naming continents, the artifacts' pictures and
// actions, the teacher's form, and the cells the sites stand on.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using SiteCheckTest = DataCheckTest;

// The tests here break a few entries of a copied data set, run check() and compare the report with
// the findings they expect. A finding is a file, a line and a text, and the edits have to come
// before check(), which fills the report. Lines are looked up with lineOf() after the edits,
// because an edit can drop a line and move those below it. The first test is the control: with the
// data unchanged the report is empty, so the findings of the other tests come from their own
// edits.
TEST_F(SiteCheckTest, TheDefaultDataHasNothingToReport) {
    check();
    EXPECT_TRUE(report.findings().empty()) << listing();
}

TEST_F(SiteCheckTest, BonusDefRulesAndTheDwellingsUnits) {
    editOvIni("GoldWeight = 6 IncomeWeight = 1", "GoldWeight = 6 IncomeWeight = 0");
    // Equal bounds are the edge of the rule that a Max must lie above its Min: 100 and 100 here, 3
    // and 3 for the Join pair below. A check that only refused a Max below its Min would miss
    // both.
    editOvIni("IncomeMin = 100 IncomeMax = 250", "IncomeMin = 100 IncomeMax = 100");
    editOvIni("JoinMin = 1 JoinMax = 3", "JoinMin = 3 JoinMax = 3");
    // No dwelling is drawn (0 up to below 1), so a new game never meets the units the check names.
    editOvIni("RecruitsMin = 1 RecruitsMax = 3", "RecruitsMin = 0 RecruitsMax = 1");
    // One list covers four outcomes. Split at the commas it gives "Peasants", " Gnomes" with its
    // leading blank, "Knights", which the roster knows but which has no Avail, "Moonwolves", which
    // the roster lacks, and an empty piece after the last comma.
    editOvIni("AvailList = \"Peasants,Briarlings,Rattlebones\"",
              "AvailList = \"Peasants, Gnomes,Knights,Moonwolves,\"");
    editOvIni("NextMap = \"Ithquar\"", "NextMap = \"Ithqar\"");
    check();
    const int vaelmark = lineOf("Vaelmark {");
    const int sorrowen = lineOf("Sorrowen {");
    EXPECT_FINDINGS(
        {"ov.ini", vaelmark,
         "the BonusDef of \"Vaelmark\": IncomeWeight is 0, so no chest gives that reward"},
        {"ov.ini", vaelmark, "\"Vaelmark\": JoinMax 3 is not above JoinMin 3"},
        {"ov.ini", vaelmark, "the AvailList piece \" Gnomes\" has blanks or is empty"},
        {"ov.ini", vaelmark, "the AvailList piece \"\" has blanks or is empty"},
        {"ov.ini", vaelmark, "\"Vaelmark\": Knights has no Avail, so its dwellings would sell none"},
        {"ov.ini", vaelmark, "AvailList names no unit of the roster: Invalid Unit ID: <Moonwolves>"},
        {"ov.ini", sorrowen,
         "\"Sorrowen\": IncomeMax 100 is not above IncomeMin 100, which is all a chest gives"},
        {"ov.ini", sorrowen, "\"Sorrowen\": NextMap \"Ithqar\" names no continent"});
}

TEST_F(SiteCheckTest, ArtifactsTheirPicturesActionsAndContinents) {
    // The first edit drops the Map line of A2 altogether, the next keeps the line of B1 but
    // misspells its continent. The two cases have findings of their own.
    editOvIni("    Action = \"BoatRent=100\"\n    Map = \"Vaelmark\"\n", "    Action = \"BoatRent=100\"\n");
    editOvIni("Map = \"Ithquar\"", "Map = \"Ithquarr\"");
    editOvIni("Action = \"SpellPower*2\"", "Action = \"Strength*2\"");
    fs::remove(root / "Img/Artifacts/A3.s16");
    fs::remove(root / "Img/Inv/B4.s16");
    check();
    const int artifacts = lineOf("Artifacts {");
    EXPECT_FINDINGS({"ov.ini", artifacts, "artifact A2 has no Map: no continent places it"},
                    {"ov.ini", artifacts, "artifact B1: Map \"Ithquarr\" names no continent"},
                    {"ov.ini", artifacts, "artifact A4: the game knows no action \"Strength*2\""},
                    {"ov.ini", artifacts, "picture \"Img\\Artifacts\\A3\" not found"},
                    {"ov.ini", artifacts, "picture \"Img\\Inv\\B4\" not found"});
}

TEST_F(SiteCheckTest, TheTeachersFormByItsClass) {
    // Binary mode keeps the line ends as they are, so the form differs from the default only in
    // the two edits.
    std::ifstream in(root / "Forms/TeachSpell/form.txt", std::ios::binary);
    std::string form((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // The lengths 18 and 22 are those of the old texts. If the form no longer holds one of them,
    // find() gives npos and replace() throws, so the test fails instead of checking an unedited
    // form.
    form.replace(form.find("Item:TextView=Info"), 18, "Item:Label=Info");
    // Here the class stays and the name changes, the reverse of the edit above. That is why one
    // finding speaks of a wrong class and the other of a missing element.
    form.replace(form.find("Item:ButtonText=Cancel"), 22, "Item:ButtonText=Leave");
    writeFile(root / "Forms/TeachSpell/form.txt", form);
    check();
    EXPECT_FINDINGS(
        {"Forms\\TeachSpell\\form.txt", 0, "\"Info\" is not a text view"},
        {"Forms\\TeachSpell\\form.txt", 0, "no \"Cancel\": the teacher's form needs a text button"});
}

TEST_F(SiteCheckTest, SitesStandOnWalkableCellsOfTheirOwn) {
    editOvIni("000 { X = 42 Y = 45 }", "000 { X = 0 Y = 0 }");
    // The bonus moves onto a cell where another RndBonus already stands, so both ends of the
    // finding show the same cell (31, 43).
    editOvIni("001 { X = 26 Y = 44 }", "001 { X = 31 Y = 43 }");
    editOvIni("X = 16 Y = 34", "X = 13 Y = 36");
    check();
    const int vaelmark = lineOf("Vaelmark {");
    EXPECT_FINDINGS(
        {"ov.ini", vaelmark, "the bonus cell 000 (0, 0) on \"Vaelmark\" is terrain 0, where no one walks"},
        {"ov.ini", vaelmark,
         "RndBonus at (31, 43) on \"Vaelmark\" shares its cell with RndBonus at (31, 43)"},
        {"ov.ini", vaelmark, "the spell teacher Velmora (13, 36) on \"Vaelmark\" is terrain"});
}

} // namespace
