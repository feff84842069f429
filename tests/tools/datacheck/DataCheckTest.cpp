// The data check on copies of the default data set, each damaged in one way: every problem is found,
// named by file and line, and the command's exit status tells clean from broken.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// The forms of the default data set, for the cases that add forms to a copy of it.
int defaultFormCount() {
    static const int count = [] {
        DataReport report;
        return checkDeviceRoot(DEVICE_ROOT, report).forms;
    }();
    return count;
}

TEST_F(DataCheckTest, DefaultDataSetIsCleanAndCounted) {
    DeviceCheckSummary s = check();
    EXPECT_TRUE(report.empty()) << listing();
    // The standard pictures, four battle pictures of each of the 19 units, the start menu's scene and
    // the credits' panel, a tile for each of the 68 terrain kinds, the hero's thirteen pictures on
    // the map, and the wandering armies' and passage maps' icons of the four continents; the
    // adventure panel's nine buttons in four states and its backdrop, the new-game screens' two
    // backdrops, four portraits and the pop-up's panel, the ten arrows, six icon pictures and the
    // focus glow, the four frames of each of the two icon animations, the week report's panel, the
    // sign's panel, the recruit form's backdrop and its scene of each of the four unit sources; the
    // four frames of each of the 17 villains' portraits and the siege engine; the chest, the three
    // reward boxes' pictures and the magic site, each of the eight artifacts on the map and in the
    // inventory, and the spell teacher's study; the bridge form's four arrows in four states and its
    // panel, and the adventure spells dialog's panel; the screens of play's three inventory pictures,
    // three backdrops, the overview's panel and seven buttons in four states; the game menu's and the
    // continent choice's panels, the load list's, options' and language screen's backdrops with their
    // eight icon buttons in four states, the two end scenes and the two languages' emblems; the town's
    // square, the gate lists' chart and the no-gold coins; the castle hall and the panels of its four
    // forms and of the two contract forms; the battle's five buttons in four states and its backdrop,
    // the two pop-ups' panels and the tactics menu's close button in three states, the strike's four
    // frames, six tiles, five cursors and the frost.
    EXPECT_EQ(s.pictures, 19 + 4 * 19 + 2 + 68 + 13 + 2 * 4 + (9 * 4 + 1) + (2 + 4 + 1) + (10 + 6 + 1) +
                              2 * 4 + 1 + (2 + 4) + 17 * 4 + 1 + (1 + 3 + 1) + 2 * 8 + 1 + (4 * 4 + 1) + 1 +
                              (3 + 3 + 1 + 7 * 4) + (2 + 3 + 8 * 4 + 2 + 2) + (2 + 1) + (1 + 4 + 2) +
                              (5 * 4 + 1) + 2 + 3 + 4 + 6 + 5 + 1);
    EXPECT_EQ(s.keyboardLayers, 3);
    EXPECT_GT(s.texts, 0);
}

TEST_F(DataCheckTest, EveryKindOfProblemIsReportedInOneRun) {
    fs::remove(root / "Fonts/small.fnm");
    fs::remove(root / "Img/STDGUI/check_on.s16");
    writeFile(root / "VKbd/Std.txt", "{ABC}\n[a]\n");
    writeFile(root / "anim.ini", "Spin {\n  Name1st = \"Anim\\\\spin1\"\n}\n");
    writeFile(root / "Forms/Broken/form.txt", "Item:Button=B\n");
    writeFile(root / "Forms/Fine/form.txt", "Item:Label=Title\nBounds:0,0,9,9\nEND\n");
    DeviceCheckSummary s = check();
    EXPECT_FINDINGS({"Fonts\\small.fnm", 0, "not found"}, {"Img\\STDGUI\\check_on", 0, "not found"},
                    {"VKbd\\Std.txt", 0, "no UTF-16 byte-order signature"},
                    {"anim.ini", 1, "picture \"Anim\\spin1\" not found"},
                    {"Forms\\Broken\\form.txt", 1, "unknown widget type \"Button\""},
                    {"anim.ini", 0, "the hero's animations are missing or wrong"},
                    {"anim.ini", 0, "the status icons' animations of 4 frames are missing or wrong"},
                    {"anim.ini", 0, "no animation \"Strike\""});
    EXPECT_EQ(s.forms, defaultFormCount() + 2);
}

TEST_F(DataCheckTest, MissingSettingsFileStopsTheCheck) {
    fs::remove(root / "Orvane.CFG");
    check();
    EXPECT_FINDINGS({"Orvane.CFG", 0, "not found"});
}

TEST_F(DataCheckTest, SettingsLinesAreTyped) {
    writeFile(root / "Orvane.CFG", "dir=.\r\n"
                                   "CurLanguage=English\r\n"
                                   "FlipScreen=on\r\n"
                                   "Animation=OFF\r\n"
                                   "ScrWidth =320\r\n"
                                   "ScrHeight=tall\r\n"
                                   "gui_key_upp=Up\r\n"
                                   "gui_key_esc=Nope\r\n"
                                   "cmd_key_0=Left\r\n"
                                   "ButtonKey.Start.Go=Enter\r\n"
                                   "package=Missing.pkg\r\n"
                                   "[English]\r\n"
                                   "dir=English\r\n"
                                   "dir=Nowhere\r\n");
    check();
    EXPECT_FINDINGS({"Orvane.CFG", 3, "FlipScreen is \"on\""}, {"Orvane.CFG", 5, "\"ScrWidth \" has a blank"},
                    {"Orvane.CFG", 6, "ScrHeight is \"tall\""},
                    {"Orvane.CFG", 7, "\"gui_key_upp\" is no GUI key"},
                    {"Orvane.CFG", 8, "names \"Nope\", which is no key name"},
                    {"Orvane.CFG", 9, "\"cmd_key_0\" is no direction command"},
                    {"Orvane.CFG", 11, "package \"Missing.pkg\" does not exist"},
                    {"Orvane.CFG", 14, "resource folder \"Nowhere\" does not exist"},
                    {"Orvane.CFG", 0, "the game's reading stops: Open error in \\Missing.pkg"});
}

TEST_F(DataCheckTest, SettingsWithoutTheirLanguageOrWithABrokenSection) {
    writeFile(root / "Orvane.CFG", "dir=.\nCurLanguage=Klingon\n[English\ndir=English\n");
    check();
    EXPECT_FINDINGS({"Orvane.CFG", 3, "section line without \"]\""},
                    {"Orvane.CFG", 0, "Invalid CFG line: [English"});
}

TEST_F(DataCheckTest, MissingAndDamagedPicturesAreNamed) {
    fs::remove(root / "Img/STDGUI/EndGr.s16");
    writeFile(root / "Img/STDGUI/radio_on.s16", "not a sprite");
    check();
    // The recruit forms' count fields load the button.
    EXPECT_FINDINGS(
        {"Img\\STDGUI\\EndGr", 0, "not found"},
        {"Img\\STDGUI\\radio_on", 0, "does not load: Invalid RLE sprite format"},
        {"Forms\\Warriors\\form.txt", 0, "the game's loading stops: Resource not found: Img\\STDGUI\\EndGr"},
        {"Forms\\CastleRecruit\\form.txt", 0,
         "the game's loading stops: Resource not found: Img\\STDGUI\\EndGr"});
}

TEST_F(DataCheckTest, MissingAndDamagedFonts) {
    fs::remove(root / "Fonts/small.fnm");
    writeFile(root / "Fonts/arial.fnm", std::string(40, 'x'));
    check();
    EXPECT_TRUE(found("Fonts\\small.fnm", 0, "not found")) << listing();
    EXPECT_TRUE(found("Fonts\\arial.fnm", 0, "Invalid FNM font")) << listing();
}

TEST_F(DataCheckTest, LanguageFileEntries) {
    writeWideFile(root / "English/English.lng.txt", u"*English\n*\n*\n"
                                                    u"stray\n"
                                                    u"[OK]\nOK\n"
                                                    u"[Empty]\n"
                                                    u"[OK]\nOkay\n"
                                                    u"[Far]\n\u4E00\u4E8C\n");
    DeviceCheckSummary s = check();
    EXPECT_FINDINGS(
        {"English.lng.txt", 4, "text before the first entry"},
        {"English.lng.txt", 7, "entry \"Empty\" has no text"},
        {"English.lng.txt", 8, "key \"OK\" again (first at line 5)"},
        {"English.lng.txt", 11, "the Default font cannot draw U+4E00"},
        {"English.lng.txt", 11, "the Small font cannot draw U+4E00"},
        {"English.lng.txt", 0, "no entry for the unit sources of ov.ini"},
        {"English.lng.txt", 0, "no entry for the units of ov.ini"},
        {"English.lng.txt", 0, "no entry for the hero's classes, titles and difficulties of ov.ini"},
        {"English.lng.txt", 0, "no entry for the random maps' names"},
        {"English.lng.txt", 0, "no entry for the continents of ov.ini"},
        {"English.lng.txt", 0, "no entry for the texts of time and spells"},
        {"English.lng.txt", 0, "no entry for the texts of the adventure spells"},
        {"English.lng.txt", 0, "no entry for the texts of towns, signs, dwellings and armies"},
        {"English.lng.txt", 0, "no entry for the texts of the towns and gate lists"},
        {"English.lng.txt", 0, "no entry for the villains and castles of ov.ini"},
        {"English.lng.txt", 0, "no entry for the artifacts' names"},
        {"English.lng.txt", 0, "no entry for the texts of the screens of play"},
        {"English.lng.txt", 0, "no entry for the texts of battle"},
        {"English.lng.txt", 0, "no entry for the texts of the castles and contracts"},
        // The other language's keys that this English lacks.
        {"Deutsch.lng.txt", 0, "keys that English.lng.txt lacks"});
    EXPECT_EQ(s.texts, 3);
}

TEST_F(DataCheckTest, LanguageFileWithoutSignatureOrWithAnEmptyKey) {
    writeWideFile(root / "English/English.lng.txt", u"*English\n*\n*\n[OK]\nOK\n", false);
    check();
    EXPECT_FINDINGS({"English.lng.txt", 0, "no UTF-16 byte-order signature"});

    writeWideFile(root / "English/English.lng.txt", u"*English\n*ab\n*a\n[]\nx\n");
    check();
    EXPECT_FINDINGS({"English.lng.txt", 3, "runs differ in length"}, {"English.lng.txt", 4, "empty key"},
                    {"English.lng.txt", 0, "Empty identifier in English.lng.txt"});
}

TEST_F(DataCheckTest, FormFileLinesAndPictures) {
    writeFile(root / "Forms/Start/form.txt", "Back=back\n"
                                             "Item:Label=Title\n"
                                             "Bounds:1,2,3\n"
                                             "END\n"
                                             "Item:Button=Go\n"
                                             "Bounds:10,10,5,20\n"
                                             "Org:1,1\n"
                                             "END\n"
                                             "ButtonImg=Ok\n"
                                             "Norm:ok\n"
                                             "Boundz:1,1,2,2\n"
                                             "END\n"
                                             "TabOrder=Nope\n"
                                             "TabOrder=Title,Missing/Diagonal\n"
                                             "Color:Norm#FF\n"
                                             "Color=Blue#FF\n"
                                             "Color=Norm#XYZ\n"
                                             "DefaultButton=Ok\n"
                                             "Layer=Img\\STDGUI\\radio_on\n"
                                             "END\n");
    DeviceCheckSummary s = check();
    const char* f = "Forms\\Start\\form.txt";
    EXPECT_FINDINGS({f, 1, "picture \"Forms\\Start\\back\" not found"}, {f, 3, "bounds \"1,2,3\" are not"},
                    {f, 5, "unknown widget type \"Button\""}, {f, 6, "end before they start"},
                    {f, 7, "unknown key \"Org\" in a block"},
                    {f, 10, "picture \"Forms\\Start\\ok\" not found"}, {f, 11, "unknown key \"Boundz\""},
                    {f, 14, "direction \"Diagonal\""}, {f, 14, "\"Missing\" is no element"},
                    {f, 15, "line without \"=\""}, {f, 16, "colour \"Blue#FF\""}, {f, 17, "no hexadecimal"});
    EXPECT_EQ(s.forms, defaultFormCount()) << "the start menu's form replaced";
}

TEST_F(DataCheckTest, CleanFormLoadsThroughTheGame) {
    writeFile(root / "Forms/Options/form.txt", "Item:CheckBox=Sound\r\n"
                                               "Bounds:10,10,109,25\r\n"
                                               "END\r\n"
                                               "ButtonImg=Less\r\n"
                                               "Bounds:120,10,133,23\r\n"
                                               "Org:120,10\r\n"
                                               "Norm:less\r\n"
                                               "END\r\n"
                                               "TabOrder=Sound,Less/Vert\r\n"
                                               "DefaultButton=Less\r\n");
    fs::copy_file(root / "Img/STDGUI/LeftNorm.s16", root / "Forms/Options/less.s16");
    DeviceCheckSummary s = check();
    EXPECT_TRUE(report.empty()) << listing();
    EXPECT_EQ(s.forms, defaultFormCount() + 1);
}

TEST_F(DataCheckTest, FormsWithANumericFieldAreWarnedAboutKeysAndThePen) {
    const std::string field = "Item:NumField=Count\n"
                              "Bounds:10,10,109,25\n"
                              "END\n"
                              "Item:ButtonText=OK\n"
                              "Bounds:10,40,49,55\n"
                              "END\n";
    const std::string layer = "Layer=Img\\STDGUI\\radio_on\n"
                              "Bounds:0,0,99,99\n"
                              "END\n";
    writeFile(root / "Forms/Recruit/form.txt", layer + field + "TabOrder=Count,OK\nDefaultButton=OK\n");
    writeFile(root / "Forms/Garrison/form.txt",
              field + layer + "TabOrder=Count,OK/Vert\nItem:GoldInfo=Gold\nEND\n");
    DeviceCheckSummary s = check();
    const char* f = "Forms\\Recruit\\form.txt";
    EXPECT_FINDINGS({f, 1, "warning: this layer is listed before the numeric field of line 4"},
                    {f, 10, "warning: a form with a numeric field wants a \"/Vert\" tab order"},
                    {f, 11, "warning: a form with a numeric field wants no default button"});
    EXPECT_EQ(s.forms, defaultFormCount() + 2) << "a game widget type checks clean";
}

TEST_F(DataCheckTest, KeyboardLines) {
    writeWideFile(root / "VKbd/Std.txt", u"[x]\n"
                                         u"{Main}\n"
                                         u"[a],Shift[A]\n"
                                         u"[b],Shift[BB]\n"
                                         u"[c]x\n"
                                         u"#Shift\n"
                                         u"*Enter\n"
                                         u"[\u4E00]\n"
                                         u"?\n"
                                         u"*Switch\n"
                                         u"{Broken\n");
    DeviceCheckSummary s = check();
    const char* f = "VKbd\\Std.txt";
    EXPECT_FINDINGS({f, 1, "key before the first layer"}, {f, 4, "alternatives stop at column 5"},
                    {f, 5, "text after the alternatives at column 4"}, {f, 6, "mode key without \",\""},
                    {f, 7, "\"*Enter\" is no special key"}, {f, 8, "Default font cannot draw U+4E00"},
                    {f, 8, "Small font cannot draw U+4E00"}, {f, 9, "line is no key"},
                    {f, 11, "does not end in \"}\""}, {f, 0, "Expected partition definition {}"});
    EXPECT_EQ(s.keyboardLayers, 2);
}

TEST_F(DataCheckTest, KeyboardThatDoesNotFitTheScreen) {
    std::u16string wide = u"{Wide}\n";
    for (int i = 0; i < 40; ++i)
        wide += u"[W]\n";
    writeWideFile(root / "VKbd/Std.txt", wide);
    check();
    EXPECT_FINDINGS({"VKbd\\Std.txt", 0, "layer \"Wide\" is"});
}

TEST_F(DataCheckTest, AnimationDefinitionsAndFrames) {
    writeFile(root / "anim.ini", "; animations\n"
                                 "Flag { Name1st = \"Img\\\\STDGUI\\\\radio_on\" }\n"
                                 "Spin {\n"
                                 "  Name1st = \"Anim\\\\spin08\" Count = 3\n"
                                 "  Delay = 0\n"
                                 "}\n"
                                 "Bare { Count = 3 }\n"
                                 "Loose = 1\n");
    fs::create_directories(root / "Anim");
    fs::copy_file(root / "Img/STDGUI/radio_on.s16", root / "Anim/spin08.s16");
    fs::copy_file(root / "Img/STDGUI/radio_on.s16", root / "Anim/spin10.s16");
    DeviceCheckSummary s = check();
    EXPECT_FINDINGS({"anim.ini", 7, "\"Bare\" has no Name1st string"},
                    {"anim.ini", 0, "\"Loose\" is a value"},
                    {"anim.ini", 3, "\"Spin\": Delay is not a number from 1"},
                    {"anim.ini", 3, "picture \"Anim\\spin09\" not found"},
                    {"anim.ini", 0, "the hero's animations are missing or wrong"},
                    {"anim.ini", 0, "the status icons' animations of 4 frames are missing or wrong"},
                    {"anim.ini", 0, "no animation \"Strike\""});
    EXPECT_EQ(s.animations, 2);
}

TEST_F(DataCheckTest, ConfigurationSyntaxErrorsNameTheirLine) {
    writeFile(root / "anim.ini", "A { Name1st = \"x\" }\n\nB { X = 1 # y }\n");
    writeFile(root / "ov.ini", "Army {\n  Units # 5\n}\n");
    check();
    EXPECT_FINDINGS({"anim.ini", 3, "Sintax error in line: B { X = 1 <ERR># y }"},
                    {"ov.ini", 2, "Sintax error in line:"});
}

TEST_F(DataCheckTest, CommandExitStatus) {
    const std::string tool = DATACHECK_TOOL;
    auto run = [&](const std::string& args) {
        int status = std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("'" + root.string() + "'"), 0);
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("--help"), 0);
    fs::remove(root / "VKbd/Std.txt");
    EXPECT_EQ(run("'" + root.string() + "'"), 1);
}

} // namespace
