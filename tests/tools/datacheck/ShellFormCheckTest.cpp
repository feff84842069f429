// The data check of the game's own forms against what their form classes expect, and of the pictures
// and animations its screens load by name.
#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// Replaces or damages the forms, pictures and settings that the game's screens load, then expects
// check() to name each damage. The forms are tested for the type, place and order of their
// elements, the pictures for presence and size. One test can hold several kinds of damage,
// provided that no edit undoes or hides another.
TEST_F(DataCheckTest, StartMenuAndCreditsHaveWhatTheirFormClassesExpect) {
    std::string start = "Item:ButtonText=Orvane\nBounds:28,7,177,34\nEND\n";
    // "Exit" is left out of the names on purpose, and "Orvane" above is a button where a label is
    // due.
    for (const char* name : {"New Game", "Load Game", "Cred", "Language", "Options"})
        start += std::string("Item:ButtonText=") + name + "\nBounds:209,47,306,70\nEND\n";
    writeFile(root / "Forms/Start/form.txt", start);
    // The panel stands first though it has to be the last element, and "Prog" is a label instead
    // of a text view.
    writeFile(root / "Forms/Cred/form.txt", "Layer=Forms\\Cred\\panel\nBounds:40,45,279,194\nEND\n"
                                            "Item:TextView=OV\nBounds:55,59,267,104\nEND\n"
                                            "Item:Label=Prog\nBounds:55,113,267,158\nEND\n"
                                            "Item:ButtonText=Cancel\nBounds:197,166,268,187\nEND\n");
    check();
    EXPECT_FINDINGS({"Forms\\Start\\form.txt", 0, "no \"Exit\": the form class needs a button"},
                    {"Forms\\Start\\form.txt", 0, "\"Orvane\" is not a label"},
                    {"Forms\\Cred\\form.txt", 0, "\"Prog\" is not a text view"},
                    {"Forms\\Cred\\form.txt", 0, "the last element is not the pop-up's panel"});
    // With the folder gone, a single "not found" takes the place of the findings about Cred's
    // elements, while those about Start stay.
    fs::remove_all(root / "Forms/Cred");
    check();
    EXPECT_FINDINGS({"Forms\\Start\\form.txt", 0, "no \"Exit\""},
                    {"Forms\\Start\\form.txt", 0, "\"Orvane\" is not a label"},
                    {"Forms\\Cred\\form.txt", 0, "not found: the game loads it"});
}

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DataCheckTest, TheMapViewIsTheExactGridOfInertCellsAboveTheLayers) {
    std::string game = readText(root / "Forms/Game/form.txt");
    // Replaces the first match only. ASSERT_NE leaves just the lambda, so after a failed search
    // the test goes on with the text unchanged.
    auto replace = [&](const std::string& from, const std::string& to) {
        size_t at = game.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        game.replace(at, from.size(), to);
    };
    // Bounds include their last pixel: B2 starts at 48 and ends at 48 + 47 = 95. Ending at 96
    // makes it one pixel too tall, which shows that the grid is compared exactly.
    replace("Item:Label=B2\nBounds:48,48,95,95\n", "Item:Label=B2\nBounds:48,48,95,96\n");
    replace("Item:Label=C3\n", "Item:ButtonText=C3\n");
    replace("Item:Label=E5\nBounds:192,192,239,239\nEND\n", "");
    // D4 moves below a picture layer.
    replace("Item:Label=D4\nBounds:144,144,191,191\nEND\n", "");
    // D4 was cut out above and returns with its old bounds, so its place after the layer is the
    // only thing wrong with it.
    game += "Layer=Img\\UI\\map\nBounds:250,190,296,236\nEND\nItem:Label=D4\nBounds:144,144,191,191\nEND\n";
    replace("Item:GoldInfo=GoldInfo", "Item:Label=GoldInfo");
    writeFile(root / "Forms/Game/form.txt", game);
    check();
    EXPECT_FINDINGS({"Forms\\Game\\form.txt", 0, "\"GoldInfo\" is not a GoldInfo"},
                    {"Forms\\Game\\form.txt", 0, "\"B2\" is not the cell 48,48,95,95"},
                    {"Forms\\Game\\form.txt", 0, "\"C3\" is not a text-less label"},
                    {"Forms\\Game\\form.txt", 0, "\"D4\" is listed after a picture layer"},
                    {"Forms\\Game\\form.txt", 0, "no map cell \"E5\""});
}

TEST_F(DataCheckTest, TheScreensPicturesAnimationsAndDifficultyTexts) {
    fs::remove(root / "Img/Arrows/stop.s16");
    fs::remove(root / "Img/$HiCell.s16");
    // Must run before the next copy, which overwrites brick.s16; in the other order arrow 3 would
    // get the picture of arrow 8.
    fs::copy_file(root / "Img/UI/brick.s16", root / "Img/Arrows/3.s16", fs::copy_options::overwrite_existing);
    fs::copy_file(root / "Img/Arrows/8.s16", root / "Img/UI/brick.s16", fs::copy_options::overwrite_existing);
    std::string anim = readText(root / "anim.ini");
    // Replaces the 9 letters of the name and leaves " {" standing. The brace in the search finds
    // the block's head, not some other use of the word.
    anim.replace(anim.find("SpellInfo {"), 9, "SpellBook");
    writeFile(root / "anim.ini", anim);
    std::string ini = readText(root / "ov.ini");
    // Replaces 14 characters, quotes included, so the value turns from a string into the number
    // 150.
    ini.replace(ini.find("Score = \"150%\""), 14, "Score = 150");
    writeFile(root / "ov.ini", ini);
    check();
    EXPECT_TRUE(found("Img\\Arrows\\stop", 0, "not found")) << listing();
    EXPECT_TRUE(found("Img\\Arrows\\3", 0, "is not 48 x 40")) << listing();
    EXPECT_TRUE(found("Img\\$HiCell", 0, "not found")) << listing();
    // The map picture itself is untouched. It is named because its size is measured in bricks, and
    // the brick now has an arrow's size.
    EXPECT_TRUE(found("Img\\UI\\map", 0, "is not five bricks and two pixels square")) << listing();
    EXPECT_TRUE(
        found("anim.ini", 0, "the status icons' animations of 4 frames are missing or wrong: \"SpellInfo\""))
        << listing();
    EXPECT_TRUE(found("ov.ini", 0, "HardLevels.2.Score is not a string")) << listing();
}

} // namespace
