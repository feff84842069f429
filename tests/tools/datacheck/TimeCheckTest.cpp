// The data check of the rules of time and the spells, on copies of the default data set: the game's
// own reading, the ranges of the rules and prices, gaps in the spell lists, the texts and the week
// report's form.
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// The tests edit the rules, the spells, one language text or the week report's form, then run
// check() and look for the finding that names the broken rule. Edits to ov.ini go through
// editRootFile(), while the language file is UTF-16 and needs setLanguageText(), which decodes it,
// swaps one line and writes it back. Where a test runs several cases in one data directory, it
// must undo or overwrite the previous edit first, as the number of findings is compared too.
class TimeCheckTest : public DataCheckTest {
protected:
    // The language file's text of one key replaced (UTF-16; the entry's single line).
    void setLanguageText(const std::u16string& key, const std::u16string& text) {
        const std::string bytes = readRootFile("English/English.lng.txt");
        std::u16string all;
        // Decoding starts at byte 2, past the byte order mark, and joins the bytes low one first:
        // 41 00 becomes u'A'. The casts to unsigned char keep bytes from 0x80 up from being
        // sign-extended into the high half.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            all += char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1])
                                                                       << 8);
        const std::u16string entry = u"[" + key + u"]\n";
        size_t at = all.find(entry);
        // A fatal failure in a helper leaves only the helper. The file is then not written and the
        // calling test goes on.
        ASSERT_NE(at, std::u16string::npos);
        at += entry.size();
        // Only the text up to the line end is replaced and the newline stays, so the next entry
        // still begins on a line of its own. Without a closing newline the count is huge and
        // replace() stops at the end of the string.
        all.replace(at, all.find(u'\n', at) - at, text);
        writeWideFile(root / "English/English.lng.txt", all);
    }
};

TEST_F(TimeCheckTest, EachBrokenRuleOfTheRulesAndSpellsIsNamed) {
    struct Case {
        const char* after;
        const char* from;
        const char* to;
        const char* finding;
        // A finding of another check that the same change makes, if any.
        const char* also = nullptr;
    };
    // Some values are out of range but still readable, such as 20 steps or 4 days, and get a range
    // finding. Others, such as 0 days or Index 12, stop the game's reading, and the finding quotes
    // its error. Moving the spell at Index 3 to 9 leaves 3, 7 and 8 unused below the new highest
    // index, and also asks the form for a label "CItem9", hence the second finding.
    const Case cases[] = {
        {"Rules {", "StepsPerDay = 12", "StepsPerDay = 20", "Rules.StepsPerDay is 20, not 8 to 16"},
        {"Rules {", "DaysPerWeek = 7", "DaysPerWeek = 4", "Rules.DaysPerWeek is 4, not 5 to 7"},
        {"Rules {", "DaysPerWeek = 7", "DaysPerWeek = 0",
         "the game's reading of the rules stops: Cant get value of <DaysPerWeek> in Time System"},
        {"Rules {", "StepsPerDay", "StepsPerNight",
         "the game's reading of the rules stops: Not found ID <StepsPerDay> in Time System"},
        {"Spells {", "Index = 3 Cost = 300", "Index = 9 Cost = 300",
         "Spells.Combat has no spell at Index 3, 7, 8: its list has a gap",
         "no \"CItem9\": the form class needs a label of that name"},
        {"Spells {", "Cost = 900", "Cost = 2500", "CloneSpell costs 2500, not 100 to 2000"},
        {"Spells {", "FreezeSpell {", "FrostSpell {",
         "the game's reading of the spells stops: Invalid Spell ID=FrostSpell in OV.INI"},
        {"Spells {", "Index = 2 Cost = 500 Value = 25", "Index = 2 Cost = 500",
         "the game's reading of the spells stops: Expected Value in spell <FireballSpell>"},
        {"Spells {", "    RaiseControlSpell {\n      Index = 6 Cost = 700 Value = 50\n    }\n", "",
         "spells that no town can sell, not in \"Spells\": RaiseControlSpell"},
        {"Spells {", "Index = 4 Cost = 1000", "Index = 12 Cost = 1000",
         "the game's reading of the spells stops: Cant get value of <Index> in Spell System"},
    };
    const std::string original = readRootFile("ov.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        // Each case starts again from the unedited file. Otherwise the earlier edits would add
        // their findings and the count below would not hold.
        writeFile(root / "ov.ini", original);
        editRootFile("ov.ini", c.after, c.from, c.to);
        check();
        // The count is asserted, not just expected, because the next lines index into the
        // findings. A mismatch ends the whole test, so the later cases do not run.
        ASSERT_EQ(report.findings().size(), c.also ? 2u : 1u) << listing();
        EXPECT_NE(report.findings()[0].text.find(c.finding), std::string::npos) << listing();
        EXPECT_EQ(report.findings()[0].file, "ov.ini");
        if (c.also) {
            EXPECT_NE(report.findings()[1].text.find(c.also), std::string::npos) << listing();
        }
    }
}

TEST_F(TimeCheckTest, TheTeachersNoticeHoldsItsTwoNumbersOnceInOrder) {
    // The four texts fail in different ways: 19 before 11, 11 twice, neither number, and "119",
    // where "11" and "19" are both found but share a digit, so 19 does not follow 11.
    for (const char16_t* text : {u"At 19, 11.", u"At 11 and 11, 19.", u"No cell at all.", u"At 119."}) {
        setLanguageText(u"You cant cast spells", text);
        check();
        EXPECT_TRUE(
            found("English.lng.txt", 0, "\"You cant cast spells\" does not hold \"11\" once and then"))
            << listing();
        EXPECT_EQ(report.findings().size(), 1u) << listing();
    }
    // The counterpart to the loop: other wording around the numbers is accepted as long as 11
    // stands once and 19 comes after it.
    setLanguageText(u"You cant cast spells", u"The sage waits at 11, 19.");
    check();
    EXPECT_TRUE(report.empty()) << listing();
}

TEST_F(TimeCheckTest, TheWeekReportNeedsItsLabelsButtonAndPanel) {
    const std::string form = "Forms/WeekReport/form.txt";
    editRootFile(form, "", "Item:Label=NArmy3", "Item:TextView=NArmy3");
    // Renaming one button makes two findings, one that "OK" is no element of the form and one that
    // the text button is missing.
    editRootFile(form, "", "Item:ButtonText=OK", "Item:ButtonText=Done");
    editRootFile(form, "", "Layer=Forms\\WeekReport\\panel", "Layer=");
    check();
    EXPECT_FINDINGS({"Forms\\WeekReport\\form.txt", 1, "\"OK\" is no element of the form"},
                    {"Forms\\WeekReport\\form.txt", 0, "no label \"NArmy3\""},
                    {"Forms\\WeekReport\\form.txt", 0, "no text button \"OK\""},
                    {"Forms\\WeekReport\\form.txt", 0, "the last element is not the pop-up's panel"});
}

} // namespace
