// The warnings on configuration text that the language reads legally but rarely as meant, and the
// naming of the part a line of a joined ov.ini came from.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/datacheck/DataCheckFixture.h"
#include "tools/datacheck/Checks.h"

namespace {

// Runs the text warnings alone on a string, without a data root, and returns the findings by
// value, so they outlive the local report. Two tests use it, for short texts and for the part
// names of a joined file; the last test takes the same warnings through the whole check, from
// files on disk.
std::vector<Finding> warningsOf(const std::string& text) {
    DataReport report;
    CheckContext context(report);
    warnConfigText(context, "ov.ini", bufferFromText(text));
    return report.findings();
}

struct TextCase {
    const char* text;
    // The parts of the expected warnings, in line order; empty for none.
    std::vector<std::string> warnings;
};

TEST(ConfigTextCheck, WarnsAboutTextAfterAClosingBraceAndEscapesInQuotedValues) {
    // C++ takes away one level of backslashes: the text Img\new warns because \n is an escape,
    // Img\\new does not, and neither do \A and \G. A brace inside a quoted value, a bare word or a
    // comment closes nothing, and after a real one a comment or another closing brace is accepted.
    const TextCase cases[] = {
        {"A { X = 1 }", {}},
        {"A {\n  B { X = 1 } }\n", {}},
        {"X = 1 } ; the block ends here", {}},
        {"A { 0 { X = 1 } 1 { X = 2 } }", {"text after \"}\""}},
        {"A {\n} X = 2\n", {"text after \"}\""}},
        {"A { N = \"a}b\" }", {}},
        {"A { N = a}b }", {}},
        {"; a comment } with a brace", {}},
        {"Pic = \"Img\\new\"", {"\"\\n\" in \"Img\\new\" is read as a line feed"}},
        {"Pic = \"Terr\\003\"", {"\"\\0\" in \"Terr\\003\" is read as a zero byte"}},
        {"Pic = \"tab\\tand\\rcr\"", {"read as a tab", "read as a carriage return"}},
        {"Pic = \"Img\\\\new\"", {}},
        {"Pic = \"Img\\Army\\Gnomes.Layer 4\"", {}},
        {"Say = \"a \\\"quote\\\" \\n\"", {"\"\\n\""}},
        {"Open = \"Img\\new", {}},
        {"Bare = Img\\new", {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Finding> found = warningsOf(c.text);
        // Has to stop on a mismatch, as the loop below indexes the expected warnings by the number
        // of findings.
        ASSERT_EQ(found.size(), c.warnings.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].text.rfind("warning: ", 0), 0u) << found[i].text;
            EXPECT_NE(found[i].text.find(c.warnings[i]), std::string::npos) << found[i].text;
        }
    }
}

TEST(ConfigTextCheck, ALineOfAJoinedFileIsNamedInItsPart) {
    const std::vector<NumberedLine> lines = numberedLines(bufferFromText("X = 1\n"
                                                                         "; part data/ov/Army.ini\n"
                                                                         "Army {\n"
                                                                         "}\n"
                                                                         "; part data/ov/Maps.Towns.ini\n"
                                                                         "\n"
                                                                         "Maps {\n"));
    EXPECT_EQ(configPartOfLine(lines, 1), "");
    EXPECT_EQ(configPartOfLine(lines, 3), "data/ov/Army.ini:1");
    EXPECT_EQ(configPartOfLine(lines, 7), "data/ov/Maps.Towns.ini:2");

    const std::vector<Finding> found = warningsOf("; part data/ov/Army.ini\nArmy {\n} Y = 2\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_NE(found[0].text.find("(data/ov/Army.ini:2)"), std::string::npos) << found[0].text;
}

// On a device root: both hand-written configuration files are read for these warnings.
TEST_F(DataCheckTest, WarningsOnConfigurationTextInAnimIniAndOvIni) {
    writeFile(root / "anim.ini", "Spin {\n"
                                 "  Name1st = \"Img\\STDGUI\\check_on\"\n"
                                 "} Count = 1\n");
    // The temporary stream closes at the end of this statement, so the appended text is written
    // out before check() reads the file.
    std::ofstream(root / "ov.ini", std::ios::app | std::ios::binary) << "; part data/ov/Zed.ini\n"
                                                                        "Zed { Pic = \"Terr\\070\" }\n";
    check();
    // The new part's line is the last one of the file.
    std::ifstream joined(root / "ov.ini", std::ios::binary);
    // The line feeds add up to the last line's number because the appended text ends in one.
    const int zed = static_cast<int>(std::count(std::istreambuf_iterator<char>(joined), {}, '\n'));
    EXPECT_FINDINGS(
        {"anim.ini", 3, "warning: text after \"}\""},
        {"ov.ini", zed, "zero byte, which ends the text; write \"\\\\\" for a backslash (data/ov/Zed.ini:1)"},
        {"anim.ini", 0, "the hero's animations are missing or wrong"},
        {"anim.ini", 0, "the status icons' animations of 4 frames are missing or wrong"},
        {"anim.ini", 0, "no animation \"Strike\""});
}

} // namespace
