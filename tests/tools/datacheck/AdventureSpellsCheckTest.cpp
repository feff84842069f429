// The data check of the adventure spells, on copies of the default data set: the bridge spell's
// terrain kinds, and the bridge form and the spells dialog with the kinds of their children and a line
// for every spell.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using AdventureSpellsCheckTest = DataCheckTest;

// Damages the bridge spell's two terrain kinds in one way per case and expects exactly one
// finding, at the spell's line: Vertical left out, Vertical set to a terrain that is not defined
// (16), and Horizontal set to one the hero cannot walk on (0). The second test instead puts all
// its damage to the two forms into one copy.
TEST_F(AdventureSpellsCheckTest, EachBridgeKindIsDefinedAndWalked) {
    struct Case {
        const char* to;
        const char* finding;
    };
    const Case cases[] = {
        {"Horizontal = 67",
         "Spells.Adventure.BridgeSpell has no integer Vertical: the bridge spell builds nothing"},
        {"Horizontal = 67 Vertical = 16",
         "Spells.Adventure.BridgeSpell.Vertical is 16, a terrain kind \"Terrains\" "
         "does not define"},
        {"Horizontal = 0 Vertical = 68",
         "Spells.Adventure.BridgeSpell.Horizontal is terrain 0, which the hero "
         "cannot walk on"},
    };
    const std::string original = readRootFile("ov.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case starts from the undamaged text, because the edit looks for "Horizontal = 67
        // Vertical = 68", which the case before has already replaced.
        writeFile(root / "ov.ini", original);
        editRootFile("ov.ini", "BridgeSpell {", "Horizontal = 67 Vertical = 68", c.to);
        check();
        EXPECT_FINDINGS({"ov.ini", lineOf("BridgeSpell {"), c.finding});
    }
}

TEST_F(AdventureSpellsCheckTest, TheFormsNeedTheirChildrenOfTheirKindsAndALinePerSpell) {
    const std::string bridge = "Forms/BridgeBuilding/form.txt";
    const std::string dialog = "Forms/AdventureSpells/form.txt";
    // An empty `after` starts the search at the beginning of the file. A renamed child is reported
    // as missing, one that keeps its name under another item type as the wrong kind.
    editRootFile(bridge, "", "ButtonImg=Up", "ButtonImg=Upward");
    editRootFile(bridge, "", "Item:ButtonText=Cancel", "Item:Label=Cancel");
    editRootFile(dialog, "", "Item:ButtonText=Item3", "Item:Label=Item3");
    editRootFile(dialog, "", "Item:Label=CItem6", "Item:Label=CItem7");
    editRootFile(dialog, "", "Layer=Forms\\AdventureSpells\\panel", "Layer=");
    check();
    EXPECT_FINDINGS(
        {"Forms\\BridgeBuilding\\form.txt", 0, "no \"Up\": the form class needs a picture button"},
        {"Forms\\BridgeBuilding\\form.txt", 0, "\"Cancel\" is not a text button"},
        {"Forms\\AdventureSpells\\form.txt", 0, "\"Item3\" is not a text button"},
        {"Forms\\AdventureSpells\\form.txt", 0, "no \"CItem6\": the form class needs a label"},
        {"Forms\\AdventureSpells\\form.txt", 0, "the last element is not the pop-up's panel"});
}

} // namespace
