// The data check of the start menu's and the credits' forms against what their form classes expect.
#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

TEST_F(DataCheckTest, StartMenuAndCreditsHaveWhatTheirFormClassesExpect) {
    std::string start = "Item:ButtonText=Orvane\nBounds:28,7,177,34\nEND\n";
    for (const char* name : {"New Game", "Load Game", "Cred", "Language", "Options"})
        start += std::string("Item:ButtonText=") + name + "\nBounds:209,47,306,70\nEND\n";
    writeFile(root / "Forms/Start/form.txt", start);
    writeFile(root / "Forms/Cred/form.txt", "Layer=Forms\\Cred\\panel\nBounds:40,45,279,194\nEND\n"
                                            "Item:TextView=OV\nBounds:55,59,267,104\nEND\n"
                                            "Item:Label=Prog\nBounds:55,113,267,158\nEND\n"
                                            "Item:ButtonText=Cancel\nBounds:197,166,268,187\nEND\n");
    check();
    EXPECT_FINDINGS({"Forms\\Start\\form.txt", 0, "no \"Exit\": the form class needs a button"},
                    {"Forms\\Start\\form.txt", 0, "\"Orvane\" is not a label"},
                    {"Forms\\Cred\\form.txt", 0, "\"Prog\" is not a text view"},
                    {"Forms\\Cred\\form.txt", 0, "the last element is not the pop-up's panel"});
    fs::remove_all(root / "Forms/Cred");
    check();
    EXPECT_FINDINGS({"Forms\\Start\\form.txt", 0, "no \"Exit\""},
                    {"Forms\\Start\\form.txt", 0, "\"Orvane\" is not a label"},
                    {"Forms\\Cred\\form.txt", 0, "not found: the game loads it"});
}

} // namespace
