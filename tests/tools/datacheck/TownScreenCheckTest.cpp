// The data check of the town screen and the gate lists, on copies of the default data set: their forms
// by their classes, the no-gold coins, the siege weapons' price, and the towns of a new game's world.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using TownScreenCheckTest = DataCheckTest;

TEST_F(TownScreenCheckTest, TheFormsNeedTheirChildrenAndAListBoxClearOfTheButtons) {
    editRootFile("Forms/Town/form.txt", "", "Item:ButtonText=Item4", "Item:Label=Item4");
    editRootFile("Forms/Town/form.txt", "", "Item:Animation=Unit", "Item:Animation=Walker");
    // The box now reaches down to 220 instead of 184, far enough to cover the "Cancel" button.
    editRootFile("Forms/TownsList/form.txt", "Item:Label=ListBox", "Bounds:12,28,306,184",
                 "Bounds:250,28,306,220");
    fs::remove(root / "Img/gold.s16");
    check();
    EXPECT_FINDINGS({"Forms\\Town\\form.txt", 0, "\"Item4\" is not a text button"},
                    {"Forms\\Town\\form.txt", 0, "no \"Unit\": the form class needs an animation"},
                    {"Forms\\TownsList\\form.txt", 0, "\"ListBox\" covers \"Cancel\""},
                    {"Img\\gold", 0, "not found"});
}

TEST_F(TownScreenCheckTest, TheListBoxHoldsAHeaderAndAPlace) {
    // With the bottom at 40 the box spans rows 28 to 40, 13 pixels, too few for the header and one
    // place.
    editRootFile("Forms/TownsList/form.txt", "Item:Label=ListBox", "Bounds:12,28,306,184",
                 "Bounds:12,28,306,40");
    check();
    EXPECT_FINDINGS({"Forms\\TownsList\\form.txt", 0, "\"ListBox\" is less than two lines"});
}

TEST_F(TownScreenCheckTest, ASiegeWeaponsPriceIsAnInteger) {
    // The digits stay the same and only the quotes are new: a string that looks like a number is
    // still refused.
    editOvIni("SiegeWeaponsCost = 8000", "SiegeWeaponsCost = \"8000\"");
    check();
    EXPECT_FINDINGS({"ov.ini", lineOf("Rules {"), "Rules.SiegeWeaponsCost is not an integer"});
}

TEST_F(TownScreenCheckTest, EachTownWatchesACastleOfItsContinentWithAnIdOfItsOwn) {
    editOvIni("Yarrowin { Castle = \"Mossgarde\"", "Yarrowin { Castle = \"Gheldmoor\"");
    // The new id is already that of a town on Vaelmark, so this edit makes two findings: the
    // repeated id, and a name that random maps do not write for Sorrowen.
    editOvIni("Pallmoor { Castle", "Quillbrook { Castle");
    check();
    EXPECT_FINDINGS(
        {"ov.ini", lineOf("Vaelmark {"), "town \"Yarrowin\" of \"Vaelmark\" watches castle \"Gheldmoor\""},
        {"ov.ini", lineOf("Sorrowen {"),
         "town \"Quillbrook\" of \"Sorrowen\" has the id of a town of \"Vaelmark\""},
        {"ov.ini", 0, "Maps.Sorrowen Towns has \"Quillbrook\", which random maps do not write"});
}

TEST_F(TownScreenCheckTest, ATownWithoutAFreeCellBesideIt) {
    editOvIni("Yarrowin { Castle = \"Mossgarde\" X = 7 Y = 31 }",
              "Yarrowin { Castle = \"Mossgarde\" X = 2 Y = 2 }");
    check();
    // found() looks for this one finding and does not compare the whole report, so other findings
    // about the moved town do not fail the test.
    EXPECT_TRUE(found("ov.ini", lineOf("Vaelmark {"),
                      "town \"Yarrowin\" at (2, 2) of \"Vaelmark\" has no free walkable cell"))
        << listing();
}

} // namespace
