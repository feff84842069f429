// The data check of what random maps rely on, on copies of the default data set: the names' language
// entries, the Terrains flags of the growth, and continents that a generated map.ini overwrites.
#include <iterator>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

// Tests the rules that random maps put on the data, by adding blocks to the end of ov.ini or
// renaming a language key and then running check(). Appended blocks add to or override the blocks
// of the same name above them, so a test writes just the keys it changes. randomMapFindings()
// narrows the report to these rules, which lets a test compare the whole text or prove that a name
// is absent.
class RandomMapCheckTest : public DataCheckTest {
protected:
    // Reads the whole file before writing it back longer. The line break put in between keeps the
    // new block off the file's last line.
    void appendToOvIni(const std::string& text) {
        std::ifstream in(root / "ov.ini", std::ios::binary);
        std::string ini((std::istreambuf_iterator<char>(in)), {});
        writeFile(root / "ov.ini", ini + "\n" + text);
    }
    // Every finding about random maps, one a line.
    std::string randomMapFindings() const {
        std::string all;
        // Selects by the phrase "random maps" in the text, so a finding worded without it is left
        // out here and has to be looked up with found().
        for (const Finding& f : report.findings())
            if (f.text.find("random maps") != std::string::npos)
                all += f.file + ": " + f.text + "\n";
        return all;
    }
};

} // namespace

TEST_F(RandomMapCheckTest, EveryBuiltInNameNeedsALanguageEntry) {
    std::ifstream in(root / "English/English.lng.txt", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The UTF-16 entry "[Hearthdrum]" renamed, so its key is gone.
    const std::string key = std::string("[\0H\0e\0a\0r\0t\0h\0d\0r\0u\0m\0]\0", 24);
    const size_t at = bytes.find(key);
    // Must stop the test here: npos + 2 wraps round to 1, and the next line would then overwrite
    // the file's second byte.
    ASSERT_NE(at, std::string::npos);
    // Offset 2 is the low byte of the character after "[", so the key becomes "[Xearthdrum]" and
    // the file keeps its length.
    bytes[at + 2] = 'X';
    writeFile(root / "English/English.lng.txt", bytes);
    check();
    EXPECT_TRUE(found("English.lng.txt", 0, "no entry for the random maps' names: Hearthdrum")) << listing();
}

TEST_F(RandomMapCheckTest, TerrainFlagsTheGrowthReliesOn) {
    // Checked once before the edit, to show that the four findings below come from the appended
    // flags.
    check();
    EXPECT_EQ(randomMapFindings(), "") << "the default terrains";
    appendToOvIni(
        "Terrains {\n  13 { Walk = 0 }\n  60 { Swim = 0 }\n  9 { Walk = 1 }\n  50 { Walk = 0 }\n}\n");
    check();
    // Compares the whole text, so an extra finding or another order fails too. Missing flags come
    // first and the wall that can be walked on last, though 9 is the lowest number; numbers are
    // padded to three digits.
    EXPECT_EQ(randomMapFindings(),
              "ov.ini: Terrains 013 lacks Walk, which random maps rely on for a castle's gate\n"
              "ov.ini: Terrains 050 lacks Walk, which random maps rely on for marsh\n"
              "ov.ini: Terrains 060 lacks Swim, which random maps rely on for water\n"
              "ov.ini: Terrains 009 has Walk, but random maps rely on castle walls blocking\n");
}

TEST_F(RandomMapCheckTest, ContinentsOfRandomMapsHoldOnlyWhatMapIniOverwrites) {
    // One block a line: text after a "}" stays in the block its line began in.
    appendToOvIni("Maps {\n"
                  "  Vaelmark {\n"
                  "    Index = 0\n"
                  "    Map = \"Elsewhere.ovmap\"\n"
                  "    Enemies { StdDef = \"0\" }\n"
                  "    Towns {\n"
                  "      Ostrevin { Spell = \"Fireball\" }\n"
                  "      Nowhere { X = 1 }\n"
                  "    }\n"
                  "    Castles {\n"
                  "      Keldraith { X = 1 }\n"
                  "      Outpost { X = 1 }\n"
                  "    }\n"
                  "    Bonuses {\n"
                  "      074 { X = 1 }\n"
                  "      075 { X = 1 }\n"
                  "      7 { X = 1 }\n"
                  "    }\n"
                  "    Armies {\n"
                  "      034 { Def = \"0\" }\n"
                  "      035 { X = 1 }\n"
                  "    }\n"
                  "    Stops { 0 { X = 1 } }\n"
                  "  }\n"
                  "  Lonecrag { Index = 3 }\n"
                  "  Islesend { Index = 2 Enemies { } }\n"
                  "  Farshore {\n"
                  "    Index = 4\n"
                  "    Towns { Anything { X = 1 } }\n"
                  "  }\n"
                  "}\n");
    // Entries that must pass stand beside ones that must not. Bonuses 074 is accepted, 075 is past
    // the end, and 7 is refused for its spelling though the number is in range. Army 034 is a
    // valid name, but its Def is not a key that map.ini overwrites.
    check();
    // The quotes in the expected parts matter: "7" with its quotes cannot be met by the finding
    // about "075".
    for (const char* part :
         {"Maps.Vaelmark has \"Map\"", "Maps.Vaelmark has \"Stops\"",
          "Maps.Vaelmark Towns has \"Nowhere\", which random maps do not write",
          "Maps.Vaelmark Towns.Ostrevin has \"Spell\"", "Maps.Vaelmark Castles has \"Outpost\"",
          "Maps.Vaelmark Bonuses has \"075\"", "Maps.Vaelmark Bonuses has \"7\"",
          "Maps.Vaelmark Armies has \"035\"", "Maps.Vaelmark Armies.034 has \"Def\"",
          "Maps.Lonecrag has no \"Enemies\"", "Maps.Lonecrag has no \"BonusDef\"",
          "Maps.Islesend has Index 2, which random maps give to \"Ithquar\""})
        EXPECT_TRUE(found("ov.ini", 0, part)) << part << "\n" << listing();
    // The names that must be absent are sought in the random map findings alone, so another rule's
    // finding about these blocks does not fail the test.
    const std::string findings = randomMapFindings();
    EXPECT_EQ(findings.find("Keldraith"), std::string::npos) << findings;
    EXPECT_EQ(findings.find("074"), std::string::npos) << findings;
    // Farshore's town "Anything" would be named like "Nowhere" if its continent had an Index from
    // 0 to 3.
    EXPECT_EQ(findings.find("Farshore"), std::string::npos) << "Index 4 is no random map's";
}
