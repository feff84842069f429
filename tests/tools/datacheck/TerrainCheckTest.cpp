// The data check of the terrain, on copies of the default data set: the game's reading of the
// kinds, a 48 x 48 tile per kind, the kinds the map makers write, dry water and dwelling kinds.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using TerrainCheckTest = DataCheckTest;

TEST_F(TerrainCheckTest, MissingAndMisshapenTilesAreNamedAtTheirKind) {
    fs::remove(root / "Terr/031.s16");
    fs::copy_file(root / "Img/STDGUI/LeftNorm.s16", root / "Terr/067.s16",
                  fs::copy_options::overwrite_existing);
    check();
    EXPECT_FINDINGS({"ov.ini", lineOf("31 {"), "picture \"Terr\\031\" not found"},
                    {"ov.ini", lineOf("67 {"), "\"Terr\\067\" is 14 x 14, not a 48 x 48 map cell"});
}

TEST_F(TerrainCheckTest, KindsTheMapsNeedWalkableWaterBlackAndDwellings) {
    editOvIni("  44 { Walk = 1 Slow = 1 Color = \"Marsh\" }\n", "");
    editOvIni("  0 { Swim = 1 Bridge = 1", "  0 { Walk = 1 Swim = 1 Bridge = 1");
    editOvIni("  14 { Walk = 1 Color = \"Town\" }", "  14 { Walk = 1 Color = \"FF000000\" }");
    editOvIni("Terr = 72", "Terr = 75");
    check();
    EXPECT_FINDINGS(
        {"ov.ini", lineOf("Terrains {"), "terrain 44, which the map makers write, is not defined"},
        {"ov.ini", lineOf("0 { Walk"), "terrain 0, the water around every map, lets the hero walk"},
        {"ov.ini", lineOf("14 {"), "terrain 14 is black on the overview map"},
        {"ov.ini", lineOf("Hills {"),
         "unit source \"Hills\" has its dwellings on terrain 75, which is not defined"},
        {"ov.ini", lineOf("Maps {"),
         "a new game's reading of the continents stops: Invalid terrain 44 at (44, 47) in "
         "Terr\\Durmholt.ovmap"});
}

TEST_F(TerrainCheckTest, TheGamesOwnReadingStopsAtABadKind) {
    editOvIni("  3 { Walk = 1 Color = \"Grass\" }", "  3 { Walk = 1 Color = \"Meadow\" }");
    check();
    EXPECT_FINDINGS(
        {"ov.ini", 0, "the game's reading of the terrains stops: Invalid color 'Meadow' in Terrains.3"});
}

} // namespace
