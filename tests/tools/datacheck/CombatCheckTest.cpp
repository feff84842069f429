// The data check of the battle, on copies of the default data set: the game's reading of the combat
// rules and the tactics map, the tiles and the siege field, the battle's forms, pictures, strike
// and texts.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

using CombatCheckTest = DataCheckTest;

// Breaks one entry of ov.ini per case and expects a single finding, whether the game's own reading
// stops or a rule on tiles and siege fields fails. The tests after it replace pictures, edit forms
// and drop language entries, each on its own fresh copy of the data.
TEST_F(CombatCheckTest, TheGamesReadingOfTheRulesAndTheTiles) {
    struct Case {
        const char* from;
        const char* to;
        const char* finding;
    };
    // An empty `to` deletes the entry. The map's columns run from 0 to 5, so CX = 6 is one past
    // the last. The last case adds a tile at (3, 2) beside the wall at (4, 2), which cuts (2, 4)
    // off from five cells, named in one finding.
    const Case cases[] = {
        {"  HalfFrequency = 4", "",
         "the game's reading of the combat rules stops: Not found ID <HalfFrequency> in Combat params "
         "system"},
        {"LowMoraleDmgDiv = 4", "LowMoraleDmgDiv = 0",
         "the game's reading of the combat rules stops: Cant get value of <LowMoraleDmgDiv>"},
        {"CX = 5 CY = 2", "CX = 6 CY = 2",
         "the game's reading of the tactics map stops: Invalid value <6> for Tactics Map"},
        {"  2 { Img = \"Img\\\\Tactics\\\\Thicket\" }", "", "no tile 2, which every battle lays"},
        {"\"Img\\\\Tactics\\\\Gate\" CX = 2 CY = 2", "\"Img\\\\Tactics\\\\Gate\" CX = 2 CY = 1",
         "tile 24 stands on (2, 1), where a squad starts a siege"},
        {"\"Img\\\\Tactics\\\\Wall\" CX = 4 CY = 2 }",
         "\"Img\\\\Tactics\\\\Wall\" CX = 4 CY = 2 }\n  27 { Img = \"Img\\\\Tactics\\\\Wall\" CX = 3 CY = 2 "
         "}",
         "a siege field has no way from (2, 4) to (2, 0), (3, 0), (1, 0), (4, 0), (2, 1)"},
    };
    const std::string original = readOvIni();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        writeFile(root / "ov.ini", original);
        editOvIni(c.from, c.to);
        check();
        // Guards the index below, which needs at least one finding. A failure here ends the test,
        // so the remaining cases do not run.
        ASSERT_EQ(report.findings().size(), 1u) << listing();
        EXPECT_NE(report.findings()[0].text.find(c.finding), std::string::npos) << listing();
        EXPECT_EQ(report.findings()[0].file, "ov.ini");
    }
}

TEST_F(CombatCheckTest, TilesCursorsFrostAndStrikeFitTheBattleCell) {
    fs::copy_file(root / "Img/STDGUI/LeftNorm.s16", root / "Img/Tactics/Boulder.s16",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(root / "Forms/Tactics/back.s16", root / "Img/Arrows/shoot.s16",
                  fs::copy_options::overwrite_existing);
    // Ground is 48 x 40: right for a battle cell and for a cursor's height, but 8 too wide for a
    // cursor.
    fs::copy_file(root / "Img/Tactics/Ground.s16", root / "Img/Arrows/fly.s16",
                  fs::copy_options::overwrite_existing);
    fs::remove(root / "Img/freezy.s16");
    fs::copy_file(root / "Forms/Tactics/back.s16", root / "Img/Effects/Strike03.s16",
                  fs::copy_options::overwrite_existing);
    check();
    // lineOf searches the raw text, where ov.ini writes these backslashes twice; the finding shows
    // the path as read, with single ones.
    EXPECT_FINDINGS({"ov.ini", lineOf("1 { Img = \"Img\\\\Tactics\\\\Boulder\""),
                     "\"Img\\Tactics\\Boulder\" is 14 x 14, not a battle cell's 48 x 40"},
                    {"Img\\Arrows\\shoot", 0, "is 320 x 240, larger than a cursor's 40 x 40"},
                    {"Img\\Arrows\\fly", 0, "is 48 x 40, larger than a cursor's 40 x 40"},
                    {"Img\\freezy", 0, "picture \"Img\\freezy\" not found"},
                    {"anim.ini", 0, "frame 3 of \"Strike\" is 320 x 240, larger than a battle cell"});
}

TEST_F(CombatCheckTest, TheBattlesFormsByTheirClasses) {
    // Bounds include both corners: 0 to 287 is 288 = 6 x 48, while 0 to 239 is 240, one column
    // short.
    editRootFile("Forms/Tactics/form.txt", "Field", "Bounds:0,0,287,199", "Bounds:0,0,239,199");
    editRootFile("Forms/Tactics/form.txt", "", "ButtonImg=Turn", "ButtonImg=Pass");
    editRootFile("Forms/Tactics/form.txt", "Status", "Bounds:4,203,315,236", "Bounds:4,203,99,216");
    editRootFile("Forms/CombatSpells/form.txt", "", "Item:ButtonText=CItem3", "Item:Label=CItem3");
    editRootFile("Forms/TacticsMenu/form.txt", "", "Item:ButtonText=GiveUp", "Item:Label=GiveUp");
    check();
    EXPECT_TRUE(found("Forms\\Tactics\\form.txt", 0, "\"Field\" is 240 x 200, not 6 x 5 cells of 48 x 40"))
        << listing();
    EXPECT_TRUE(found("Forms\\Tactics\\form.txt", 0, "no \"Turn\": the battle needs a button of that name"))
        << listing();
    EXPECT_TRUE(found("Forms\\Tactics\\form.txt", 0, "\"Status\" cannot hold \"")) << listing();
    EXPECT_TRUE(found("Forms\\CombatSpells\\form.txt", 0,
                      "no text button \"CItem3\" for the combat spell at Index 3"))
        << listing();
    EXPECT_TRUE(found("Forms\\TacticsMenu\\form.txt", 0, "\"GiveUp\" is not a text button")) << listing();
    // The number of findings is left open here; instead each must belong to a form file.
    for (const Finding& f : report.findings())
        EXPECT_TRUE(f.file.rfind("Forms\\", 0) == 0) << f.file << ": " << f.text;
}

TEST_F(CombatCheckTest, EveryTextOfTheBattleHasItsEntry) {
    std::string bytes = readRootFile("English/English.lng.txt");
    std::u16string all;
    // Starts at 2 to skip the byte-order signature and takes the low byte first: 48 00 gives "H".
    // Without the unsigned casts, a byte from 80 up could be sign-extended and spoil the other
    // half.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        all += char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    for (const std::u16string key : {u"[HALF]\n", u"[Give up?]\n"}) {
        size_t at = all.find(key);
        ASSERT_NE(at, std::u16string::npos);
        // The key ends in its own line feed, so this finds the end of the text line below it. An
        // entry with two text lines would leave its second one behind.
        size_t end = all.find(u'\n', at + key.size());
        all.erase(at, end + 1 - at);
    }
    writeWideFile(root / "English/English.lng.txt", all);
    check();
    EXPECT_FINDINGS({"English.lng.txt", 0, "no entry for the texts of battle: HALF, Give up?"});
}

} // namespace
