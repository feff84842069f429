// The data check of the unit roster, on copies of the default data set: the game's own reading of
// the units, the units the game names, the king's soldiers in their rows, four 48 x 40 battle
// pictures per unit and a language entry for every unit and unit source.
#include <sstream>
#include <string>

#include "tests/tools/datacheck/DataCheckFixture.h"

namespace {

class ArmyCheckTest : public DataCheckTest {
protected:
    // The language file without the entry of `key` (UTF-16 text; the entry and its one text line).
    void dropLanguageEntry(const std::u16string& key) {
        std::ifstream in(root / "English/English.lng.txt", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::u16string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        const std::u16string entry = u"[" + key + u"]\n";
        size_t at = text.find(entry);
        ASSERT_NE(at, std::u16string::npos);
        text.erase(at, text.find(u'\n', at + entry.size()) + 1 - at);
        writeWideFile(root / "English/English.lng.txt", text);
    }
    // "(data/ov/Army.ini:N)" for line `line` of the joined file, whose first line names the part.
    static std::string inArmyPart(int line) { return "(data/ov/Army.ini:" + std::to_string(line - 1) + ")"; }
};

TEST_F(ArmyCheckTest, MissingAndMisshapenBattlePicturesAreNamedAtTheirUnit) {
    fs::remove(root / "Img/Army/Gnomes.Layer 3.s16");
    fs::copy_file(root / "Img/STDGUI/LeftNorm.s16", root / "Img/Army/Moonstags.Layer 1.s16",
                  fs::copy_options::overwrite_existing);
    check();
    const int gnomes = lineOf("Gnomes {");
    const int stags = lineOf("Moonstags {");
    const std::string stagsSize =
        "\"Img\\Army\\Moonstags.Layer 1\" is 14 x 14, not the battle cell's 48 x 40 " + inArmyPart(stags);
    EXPECT_FINDINGS({"ov.ini", gnomes, "picture \"Img\\Army\\Gnomes.Layer 3\" not found"},
                    {"ov.ini", stags, stagsSize.c_str()});
}

TEST_F(ArmyCheckTest, AUnitWithoutPicturesOrNameAndASourceWithoutName) {
    editOvIni("  Groups {", "  Units {\n"
                            "    Zedlings {\n"
                            "      Index = 19 Source = \"Plains\" SL = 1 MV = 1\n"
                            "      Hit = 1 Dmg1 = 1 Dmg2 = 1 Cost = 10 Pay = 1\n"
                            "    }\n"
                            "  }\n"
                            "  Groups {");
    dropLanguageEntry(u"Forest");
    check();
    const int zed = lineOf("Zedlings {");
    EXPECT_FINDINGS({"English.lng.txt", 0, "no entry for the unit sources of ov.ini: Forest"},
                    {"English.lng.txt", 0, "no entry for the units of ov.ini: Zedlings"},
                    {"ov.ini", zed, "\"Img\\Army\\Zedlings.Layer 1\" not found"},
                    {"ov.ini", zed, "\"Img\\Army\\Zedlings.Layer 2\" not found"},
                    {"ov.ini", zed, "\"Img\\Army\\Zedlings.Layer 3\" not found"},
                    {"ov.ini", zed, "\"Img\\Army\\Zedlings.Layer 4\" not found"});
}

TEST_F(ArmyCheckTest, TheKingsSoldiersKeepTheirRowsAndTheNamedUnitsExist) {
    editOvIni("Militia {\n      Index = 0", "Militia {\n      Index = 5");
    editOvIni("Peasants {\n      Index = 5", "Peasants {\n      Index = 0");
    editOvIni("    Gnomes {", "    Gnomlings {");
    // No bands that offer to join: each would draw a unit of the legends, which name the old unit.
    for (const char* joins :
         {"JoinMin = 1 JoinMax = 3", "JoinMin = 1 JoinMax = 3", "JoinMin = 2 JoinMax = 4"})
        editOvIni(joins, "JoinMin = 0 JoinMax = 0");
    check();
    EXPECT_FINDINGS(
        {"ov.ini", 0, "no unit \"Gnomes\", which the game names"},
        {"ov.ini", lineOf("Peasants {"), "Index 0 is \"Peasants\", but the king's castle sells \"Militia\""},
        {"English.lng.txt", 0, "no entry for the units of ov.ini: Gnomlings"},
        {"ov.ini", lineOf("Gnomlings {"), "\"Img\\Army\\Gnomlings.Layer 1\" not found"},
        {"ov.ini", lineOf("Gnomlings {"), "\"Img\\Army\\Gnomlings.Layer 2\" not found"},
        {"ov.ini", lineOf("Gnomlings {"), "\"Img\\Army\\Gnomlings.Layer 3\" not found"},
        {"ov.ini", lineOf("Gnomlings {"), "\"Img\\Army\\Gnomlings.Layer 4\" not found"},
        {"ov.ini", lineOf("Sorceress {"),
         "the game's making of a Sorceress stops: Invalid Unit ID: <Gnomes>"},
        {"ov.ini", lineOf("Vaelmark {"),
         "the legends name a unit the game does not have: Invalid Unit ID: <Gnomes> (Vaelmark legend 0, "
         "Sorrowen legend 0, Ithquar legend 0)"},
        {"ov.ini", lineOf("Maps {"),
         "a new game's reading of the continents stops: Invalid Unit ID: <Gnomes>"});
}

// Where the game's start-up would stop, the check says so and goes on with the rest of the data.
TEST_F(ArmyCheckTest, TheGamesReadingOfTheUnitsStops) {
    struct Case {
        const char* from;
        const char* to;
        const char* fatal;
    };
    const Case cases[] = {
        {"Source = \"Hills\"", "Source = \"Mountains\"", "Invalid Unit Source: <Mountains>"},
        {"Index = 18", "Index = 20", "Not defined unit with index=18"},
        {"Army {", "Legions {", "Not found path: Army.Sources"},
        {"HighMorale = \"Undead\"", "HighMorale = \"Undying\"",
         "Invalid morale group name <Undying> for unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        fs::remove_all(root);
        testing_support::copyDeviceData(DEVICE_ROOT, root);
        editOvIni(c.from, c.to);
        check();
        const std::string stops = std::string("the game's reading of the units stops: ") + c.fatal;
        EXPECT_FINDINGS({"ov.ini", 0, stops.c_str()});
    }
}

} // namespace
