// The data check of the continents, on copies of the default data set: the world as a new game builds
// it, arrival cells on water, the icons, the legends' units and counts, the def strings and the names.
#include <string>

#include "game/world/LocationBlocks.h"
#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using MapsCheckTest = DataCheckTest;

TEST_F(MapsCheckTest, ArrivalOnLandAndMissingIcons) {
    editOvIni("    X0 = 8\n    Y0 = 34", "    X0 = 30\n    Y0 = 34");
    fs::remove(root / "Img/Inv/B5.s16");
    check();
    EXPECT_FINDINGS({"ov.ini", lineOf("Vaelmark {"),
                     "the arrival cell (30, 34) of \"Vaelmark\" is terrain 42, where no boat sails"},
                    {"ov.ini", lineOf("Ithquar {"), "picture \"Img\\Inv\\B5\" not found"});
}

TEST_F(MapsCheckTest, LegendsAndDefStrings) {
    editOvIni("StdDef = \"0?\"", "StdDef = \"0?5\"");
    editOvIni("Peasants { Count = 12 }", "Peasants { Count = 0 }");
    editOvIni("Moonstags { Count = 2 }", "Moonwolves { Count = 2 }");
    check();
    const int vaelmark = lineOf("Vaelmark {");
    EXPECT_FINDINGS({"ov.ini", vaelmark, "no army of \"0?5\" on \"Vaelmark\": Invalid army def <0?5>"},
                    {"ov.ini", vaelmark, "legend 0 of \"Vaelmark\" has 0 Peasants"},
                    {"ov.ini", lineOf("Ithquar {"),
                     "the legends name a unit the game does not have: Invalid Unit ID: <Moonwolves> (Ithquar "
                     "legend 3)"},
                    // A new game's armies stop at whichever of the two its draws meet first.
                    {"ov.ini", lineOf("Maps {"), "a new game's reading of the continents stops: Invalid "});
}

TEST_F(MapsCheckTest, TheWorldThatCannotBeBuilt) {
    editOvIni("    Index = 3\n", "    Index = 4\n");
    check();
    EXPECT_FINDINGS({"ov.ini", lineOf("Maps {"),
                     "a new game's reading of the continents stops: Not defined map "
                     "with index=3"});
}

// Takes the king's castle's kind away from the continent loader for a test's time.
class WithoutKingsCastles {
public:
    WithoutKingsCastles() : m_loader(miscObjectLoader(LocationBlock::KingsCastle)) {
        setMiscObjectLoader(LocationBlock::KingsCastle, nullptr);
    }
    ~WithoutKingsCastles() { setMiscObjectLoader(LocationBlock::KingsCastle, m_loader); }
    WithoutKingsCastles(const WithoutKingsCastles&) = delete;
    WithoutKingsCastles& operator=(const WithoutKingsCastles&) = delete;

private:
    MiscObjectLoader m_loader;
};

TEST_F(MapsCheckTest, BlocksWhoseObjectsNoKindMakesYet) {
    WithoutKingsCastles noKind;
    const std::string king = "    Misc {\n      Crown { Type = \"KingsCastle\" X = 1 Y = 1 }\n    }\n";
    editOvIni("    MapIcon = \"Img\\\\Inv\\\\A6\"\n", "    MapIcon = \"Img\\\\Inv\\\\A6\"\n" + king);
    check();
    EXPECT_FINDINGS({"ov.ini", lineOf("Maps {"),
                     "a new game's reading of the continents stops: Unsupported "
                     "block <Misc.KingsCastle> in Location Sorrowen"});
}

} // namespace
