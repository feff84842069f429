// The data check of the screens between the steps of play and of the languages the language screen
// lists: clean on the default data in English and in German, and each broken rule named.
#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

class PlayScreenCheckTest : public DataCheckTest {
protected:
    void useLanguage(const std::string& language) {
        editRootFile("Orvane.CFG", "", "CurLanguage=English", "CurLanguage=" + language);
    }
    // The findings about the forms of these screens.
    std::string formFindings() const {
        std::string all;
        for (const Finding& f : report.findings())
            for (const char* form :
                 {"Menu", "SelectContinent", "LoadGame", "Winner", "Fail", "Settings", "LangSel"})
                if (f.file.rfind(std::string("Forms\\") + form + "\\", 0) == 0)
                    all += f.file + ": " + f.text + "\n";
        return all;
    }
};

// Each form loads through its class in both languages, and every caption the code sets fits.
TEST_F(PlayScreenCheckTest, TheFormsLoadAndTheirCaptionsFitInEnglishAndGerman) {
    check();
    EXPECT_TRUE(report.empty()) << listing();
    useLanguage("Deutsch");
    check();
    EXPECT_EQ(formFindings(), "");
    EXPECT_FALSE(found("Deutsch.lng.txt", 0, "keys that English.lng.txt lacks")) << listing();
}

TEST_F(PlayScreenCheckTest, EachBrokenRuleIsNamed) {
    // A word button drawn as an icon, an icon without its Gray picture, a scroller as a label, the
    // panel moved to the front, and a caption too long for its button.
    editRootFile("Forms/Menu/form.txt", "", "Item:ButtonText=Quit\n", "ButtonImg=Quit\n");
    std::string menu = readRootFile("Forms/Menu/form.txt");
    size_t panel = menu.find("Layer=");
    std::string layer = menu.substr(panel);
    writeFile(root / "Forms/Menu/form.txt", layer + menu.substr(0, panel));
    editRootFile("Forms/LoadGame/form.txt", "ButtonImg=Erase", "Gray:erase_Gray\n", "");
    editRootFile("Forms/Fail/form.txt", "", "Item:TextAutoScroll=Text", "Item:Label=Text");
    editRootFile("English/English.lng.txt", "", std::string("E\0n\0d\0 \0t\0h\0e\0 \0W\0e\0e\0k\0", 24),
                 std::string("E\0n\0d\0 \0t\0h\0e\0 \0W\0e\0e\0k\0 \0a\0t\0 \0o\0n\0c\0e\0", 40));
    // German: a key English lacks, a character map of runs that differ, and no emblem.
    std::string german = readRootFile("Deutsch/Deutsch.lng.txt");
    german += std::string("[\0G\0a\0m\0e\0 \0M\0e\0n\0u\0e\0]\0\n\0S\0p\0i\0e\0l\0\n\0", 34);
    writeFile(root / "Deutsch/Deutsch.lng.txt", german);
    editRootFile("Deutsch/Deutsch.lng.txt", "", std::string("*\0\xA0\0-\0", 6), std::string("*\0-\0", 4));
    fs::remove(root / "Forms/LangSel/Deutsch.s16");
    check();
    EXPECT_FINDINGS({"Forms\\Menu\\form.txt", 0, "\"Quit\" is not a word button (ButtonText)"},
                    {"Forms\\Menu\\form.txt", 0, "the last element is not the pop-up's panel"},
                    {"Forms\\Menu\\form.txt", 0,
                     "\"WeekEnd\" is 120 pixels wide, too narrow for \"End the Week at once\""},
                    {"Forms\\LoadGame\\form.txt", 0,
                     "\"Erase\" is not an icon button (ButtonImg) with a Norm and a Gray"},
                    {"Forms\\Fail\\form.txt", 0, "\"Text\" is not a TextAutoScroll"},
                    {"Deutsch.lng.txt", 0,
                     "keys that English.lng.txt lacks (no text of the game asks for them): \"Game Menue\""},
                    {"Deutsch.lng.txt", 6, "the character map's source and target runs differ in length"},
                    // Without the map the narrow no-break space and the non-breaking hyphen show.
                    {"Deutsch.lng.txt", 41, "the Default font cannot draw U+2011"},
                    {"Deutsch.lng.txt", 41, "the Small font cannot draw U+2011"},
                    {"Deutsch.lng.txt", 68, "the Default font cannot draw U+202F"},
                    {"Deutsch.lng.txt", 68, "the Small font cannot draw U+202F"},
                    {"Deutsch.lng.txt", 72, "the Default font cannot draw U+202F"},
                    {"Deutsch.lng.txt", 72, "the Small font cannot draw U+202F"},
                    {"Forms\\LangSel\\Deutsch", 0, "not found"});
}

} // namespace
