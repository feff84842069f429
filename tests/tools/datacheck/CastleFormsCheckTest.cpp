// The data check of the castle screens' and the contracts' forms, on copies of the default data set:
// children of the wrong kind or missing, a panel not listed last, the hall's backdrop, a royal
// soldier without a price or missing from the unit table, villain texts that leave a contract form's lines,
// missing texts.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using CastleFormsCheckTest = DataCheckTest;

TEST_F(CastleFormsCheckTest, ChildrenOfTheWrongKindOrMissingAndThePanelOutOfPlace) {
    editRootFile("Forms/CastleRemove/form.txt", "", "Item:Label=Prompt", "Item:ButtonText=Prompt");
    editRootFile("Forms/CastleRecruit/form.txt", "", "Item:NumField=Count3", "Item:Label=Count3");
    editRootFile("Forms/CastleOfKing/form.txt", "", "Layer=Forms\\CastleOfKing\\panel", "Layer=");
    editRootFile("Forms/CastleMain/form.txt", "", "Item:GoldInfo=GoldInfo", "Item:Image=Purse");
    editRootFile("Forms/SelectContract/form.txt", "", "Item:ButtonText=Next", "Item:ButtonText=Forward");
    check();
    EXPECT_FINDINGS({"Forms\\CastleRemove\\form.txt", 0, "\"Prompt\" is not a label"},
                    {"Forms\\CastleRecruit\\form.txt", 0, "\"Count3\" is not a numeric field"},
                    {"Forms\\CastleOfKing\\form.txt", 0, "the last element is not the pop-up's panel"},
                    {"Forms\\CastleMain\\form.txt", 0, "no \"GoldInfo\": the form class needs a GoldInfo"},
                    {"Forms\\SelectContract\\form.txt", 0, "no \"Next\": the form class needs a button"});
}

TEST_F(CastleFormsCheckTest, TheHallsBackdropAndARoyalSoldierWithoutAPrice) {
    editRootFile("Forms/CastleMain/form.txt", "", "Back=back\n", "");
    editOvIni("Cost = 800 Pay = 80 Lead = 60", "Cost = 0 Pay = 80 Lead = 60");
    check();
    // The villains' check weighs armies by their prices too: only these two findings are the
    // castles'.
    EXPECT_TRUE(found("Forms\\CastleMain\\form.txt", 0, "the castle hall needs a Back of 320 x 240"))
        << listing();
    EXPECT_TRUE(found("ov.ini", lineOf("Knights {"), "sells \"Knights\" at Cost 0: his recruit form needs"))
        << listing();
}

TEST_F(CastleFormsCheckTest, ARoyalSoldierTheUnitTableLacks) {
    editOvIni("    Pikemen {", "    Spearmen {");
    check();
    EXPECT_TRUE(
        found("ov.ini", lineOf("Army {"), "sells \"Pikemen\", a unit \"Army\" lacks: his recruit form ends"))
        << listing();
}

TEST_F(CastleFormsCheckTest, AVillainsTextsMustFitTheContractFormsLines) {
    // Four lines for the features and crimes, which take five or more.
    editRootFile("Forms/ContractInfo/form.txt", "Item:TextView=Info2", "Bounds:12,88,309,200",
                 "Bounds:12,88,309,143");
    check();
    ASSERT_FALSE(report.findings().empty());
    for (const Finding& f : report.findings()) {
        EXPECT_EQ(f.file, "Forms\\ContractInfo\\form.txt");
        EXPECT_NE(f.text.find("\"Info2\" does not hold the texts of Villain"), std::string::npos) << f.text;
    }
}

TEST_F(CastleFormsCheckTest, TheCastlesTextsNeedTheirEntries) {
    editRootFile("English/English.lng.txt", "", std::string("[\0R\0e\0t\0u\0r\0n\0]\0", 16),
                 std::string("[\0R\0e\0t\0o\0u\0r\0]\0", 16));
    check();
    EXPECT_FINDINGS({"English.lng.txt", 0, "no entry for the texts of the castles and contracts: Return"});
}

} // namespace
