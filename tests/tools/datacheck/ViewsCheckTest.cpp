// The data check of the screens of play, on copies of the default data set: the forms of the army
// view, the hero information, the overview and the puzzle map as their form classes load them, and
// the colours the overview draws.
#include <string>
#include <vector>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// The tests check the forms of four screens of play, the artifacts' puzzle pieces and cells, and
// the overview's colours. Most of them make several edits, run check() once and ask
// report.mentions() for each expected finding, so extra findings do not fail them. The control
// test instead wants an empty report for English, and for German an empty viewFindings(), which
// filters the report down to these screens. Form bounds are left, top, right and bottom with both
// ends included: 0 to 239 is 240 pixels.
class ViewsCheckTest : public DataCheckTest {
protected:
    // The findings about the forms of these screens and their texts.
    std::string viewFindings() const {
        std::string all;
        for (const Finding& f : report.findings()) {
            bool form = false;
            // rfind() from position 0 can match only at the start, so this is a test for a prefix.
            // The closing backslash keeps "Info" from matching a folder whose name merely begins
            // that way.
            for (const char* name : {"Army", "Info", "ScrMap", "Puzzle"})
                form = form || f.file.rfind(std::string("Forms\\") + name + "\\", 0) == 0;
            // A finding filed under another path still counts when its text speaks of the screens
            // of play.
            if (form || f.text.find("screens of play") != std::string::npos)
                all += f.file + ": " + f.text + "\n";
        }
        return all;
    }
};

// Each form loads through its class, with every text it needs, in both languages, and every caption
// the code sets fits its widget.
TEST_F(ViewsCheckTest, TheFormsLoadAndTheirCaptionsFitInEnglishAndGerman) {
    check();
    EXPECT_TRUE(report.empty()) << listing();
    editRootFile("Orvane.CFG", "", "CurLanguage=English", "CurLanguage=Deutsch");
    check();
    // After the switch to German only the findings on these screens must be gone. The rest of the
    // report is not judged here.
    EXPECT_EQ(viewFindings(), "");
}

TEST_F(ViewsCheckTest, EachBrokenRuleOfTheFormsIsNamed) {
    struct Edit {
        const char* file;
        const char* after;
        const char* from;
        const char* to;
    };
    // The bounds break their rules by measurable amounts. "Name3" shrinks from 106 to 37 pixels,
    // "Gold" from 113 to 43 and "Cancel" from 74 to 34. The map goes from 192 x 192, three times
    // 64, to 192 x 182, and the puzzle from 240 x 240 to 200 x 240.
    const Edit edits[] = {
        {"Forms/Army/form.txt", "", "Item:ButtonText=Header", "Item:Label=Header"},
        {"Forms/Army/form.txt", "ButtonImg=Dism5", "Gray:dism_Gray\n", ""},
        {"Forms/Army/form.txt", "Item:Label=Name3", "Bounds:104,151,209,164", "Bounds:104,151,140,164"},
        {"Forms/Info/form.txt", "", "Item:ImageX=A6", "Item:Image=A6"},
        {"Forms/Info/form.txt", "Item:Label=Gold", "Bounds:78,73,190,87", "Bounds:78,73,120,87"},
        {"Forms/Info/form.txt", "", "Item:Label=Current score", "Item:Label=Score"},
        {"Forms/ScrMap/form.txt", "Item:Map=Map", "Bounds:16,28,207,219", "Bounds:16,28,207,209"},
        {"Forms/Puzzle/form.txt", "", "Bounds:0,0,239,239", "Bounds:0,0,199,239"},
        {"Forms/Puzzle/form.txt", "Item:ButtonText=Cancel", "Bounds:243,214,316,233",
         "Bounds:283,214,316,233"},
    };
    // All edits are in place before the single check, so the findings must not hide one another,
    // even where several concern the same form.
    for (const Edit& edit : edits)
        editRootFile(edit.file, edit.after, edit.from, edit.to);
    check();
    const std::vector<std::pair<const char*, const char*>> findings = {
        {"Forms\\Army\\form.txt", "\"Header\" is not a ButtonText (the code sets its caption)"},
        {"Forms\\Army\\form.txt", "\"Dism5\" is not a ButtonImg with a Gray picture"},
        {"Forms\\Army\\form.txt", "\"Name3\" is narrower than \"Grave Reapers\""},
        {"Forms\\Info\\form.txt", "\"A6\" is not an ImageX"},
        {"Forms\\Info\\form.txt", "\"Gold\" has no room for \"Gold 99999\""},
        {"Forms\\Info\\form.txt", "no \"Current score\" or \"Current score_L\": the figure is not shown"},
        {"Forms\\ScrMap\\form.txt", "\"Map\" is not a square whose side is a multiple of 64"},
        {"Forms\\Puzzle\\form.txt", "\"Puzzle\" is not 240 x 240"},
        {"Forms\\Puzzle\\form.txt", "\"Cancel\" is narrower than its text \"Back to play\""},
    };
    for (const auto& [file, finding] : findings)
        EXPECT_TRUE(report.mentions(file, finding)) << finding << "\n" << listing();
}

TEST_F(ViewsCheckTest, EveryArtifactHasACellOfTheInformationAndAPuzzlePieceOfItsOwn) {
    // The pieces are made to clash in two ways: A2 takes (0, 0) from the artifact A1, and A3 takes
    // (2, 1), which belongs to a villain. Artifacts and villains thus share one set of pieces.
    editOvIni("    PX = 1 PY = 0", "    PX = 0 PY = 0");
    editOvIni("    PX = 4 PY = 0", "    PX = 2 PY = 1");
    // A PX of 5 is just past the last column, 4. The next edit leaves out PY instead, and both
    // give the same finding.
    editOvIni("    PX = 0 PY = 3", "    PX = 5 PY = 3");
    editOvIni("    PX = 1 PY = 2", "    PX = 1");
    // One renamed cell is reported from both sides: in ov.ini as an artifact without a cell, and
    // in the form as a missing "B3".
    editRootFile("Forms/Info/form.txt", "", "Item:ImageX=B3", "Item:ImageX=B9");
    check();
    const std::vector<const char*> findings = {
        "the artifact A2 has the puzzle piece (0, 0) of the artifact A1",
        "the artifact A3 has the puzzle piece (2, 1) of Villain1",
        "the artifact A4: PX and PY are not both numbers of 0 to 4",
        "the artifact B1: PX and PY are not both numbers of 0 to 4",
        "the artifact B3 names no cell of the form \"Info\"",
    };
    for (const char* finding : findings)
        EXPECT_TRUE(report.mentions("ov.ini", finding)) << finding << "\n" << listing();
    EXPECT_TRUE(report.mentions("Forms\\Info\\form.txt", "no \"B3\"")) << listing();
}

TEST_F(ViewsCheckTest, ATerrainThatShowsBlackOrWhiteOnTheOverviewIsNamed) {
    // The second colour is not pure black, with 3 in each channel, yet it must be reported as
    // showing black.
    for (const char* colour : {"FFFFFFFF", "FF030303"}) {
        std::string original = readOvIni();
        // The edit changes the named colour "Sea", but the finding names terrain 0, which is drawn
        // with it.
        editOvIni("Sea { Color = \"FF1F4E8C\" }", std::string("Sea { Color = \"") + colour + "\" }");
        check();
        EXPECT_TRUE(report.mentions("ov.ini", "terrain 0 shows black or white on the overview map"))
            << colour << "\n"
            << listing();
        // The original colour has to be back before the next round, whose edit searches for it.
        writeFile(root / "ov.ini", original);
    }
}

} // namespace
