// The terrain table: flags and colours of each kind as read, and the fatal texts of bad entries.
#include "game/world/TerrainTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/FatalCatcher.h"
#include "tests/world/ConfigText.h"

namespace {

// Feeds small configuration texts to TerrainTable::load and reads the result back through kind,
// isDefined and count. The load takes named colours from the TerrPal node and the kinds from the
// Terrains node of the root it is given. Good input is checked by the stored flags and colours,
// bad input by the exact fatal text. The case loops build a new table for each entry, so a case
// cannot pass on what an earlier one left behind.
const char* const kPalette = R"(
TerrPal {
  Sea { Color = "1F4E8C" }
  Grass { Color = "FF4E9A35" }
  Ignored { Shade = "123456" }
  Word = "not a node"
}
)";

struct KindCase {
    const char* entry; // the body of "Terrains.5"
    int flags;
    // The top byte is alpha and is FF in every case, even where the text gives another value.
    DWORD color;
};

TEST(TerrainKindTest, FlagsAndColoursAsRead) {
    // An integer other than 0 sets its flag, -1 included, while a quoted, fractional or word value
    // leaves it clear. A colour text is a palette name or hex digits: "a" gives FF00000A, and
    // "12345678" loses its 12 to the FF. Unquoted 804020 reads as an integer and so leaves the
    // default FFA00000, while 80FF40 is no integer and passes as text.
    const KindCase cases[] = {
        {"Walk = 1", 1, 0xFFA00000},
        {"Walk = 2", 1, 0xFFA00000},
        {"Walk = 0 Swim = 1", 2, 0xFFA00000},
        {"Walk = -1 Swim = 3 Slow = 1 Bridge = 9", 15, 0xFFA00000},
        {"Walk = \"1\" Slow = 1.0 Bridge = yes", 0, 0xFFA00000},
        {"Color = \"Sea\"", 0, 0xFF1F4E8C},
        {"Color = \"Grass\"", 0, 0xFF4E9A35},
        {"Color = \"80FF40\"", 0, 0xFF80FF40},
        {"Color = \"12345678\"", 0, 0xFF345678},
        {"Color = \"a\"", 0, 0xFF00000A},
        {"Color = 804020", 0, 0xFFA00000},
        {"Color = 80FF40", 0, 0xFF80FF40},
    };
    for (const KindCase& c : cases) {
        // The palette also holds a node without Color and a plain value, which the load has to
        // pass over without a fatal.
        CountedRef<Dispatcher> root =
            parsedConfig(NarrowString(kPalette) + "Terrains { 5 { " + c.entry + " } }");
        TerrainTable table;
        table.load(root.get());
        EXPECT_EQ(table.kind(5).flags, c.flags) << c.entry;
        EXPECT_EQ(table.kind(5).color, c.color) << c.entry;
        EXPECT_TRUE(table.isDefined(5)) << c.entry;
    }
}

TEST(TerrainKindTest, PaletteDefaultColoursKindsWithoutColor) {
    CountedRef<Dispatcher> root = parsedConfig(R"(
TerrPal {
  Default { Color = "102030" }
  Water { Color = "0000C0" }
}
Terrains {
  0 { Swim = 1 Color = "Water" }
  3 { Walk = 1 }
  7 { Color = 12 }
}
)");
    TerrainTable table;
    table.load(root.get());
    EXPECT_EQ(table.kind(0).color, 0xFF0000C0u);
    EXPECT_EQ(table.kind(3).color, 0xFF102030u);
    // An integer is not a colour text, so kind 7 falls back to the palette's Default just as kind
    // 3 does.
    EXPECT_EQ(table.kind(7).color, 0xFF102030u);
}

TEST(TerrainTableTest, KindsNotListedStayZeroAndUndefined) {
    // Leading zeros are accepted, so "0003" is kind 3; 127 is the highest number allowed, and Note
    // is skipped because it is a value, not a node.
    CountedRef<Dispatcher> root = parsedConfig("Terrains {\n0003 { Walk = 1 }\n127 { Swim = 1 }\nNote = 4\n}");
    TerrainTable table;
    table.load(root.get());
    EXPECT_EQ(table.count(), 128);
    EXPECT_EQ(table.kind(3).flags, kTerrainWalk);
    EXPECT_EQ(table.kind(127).flags, kTerrainSwim);
    for (int n : {0, 1, 4, 126}) {
        EXPECT_EQ(table.kind(n).flags, 0) << n;
        // The colour 0 marks a kind that was not listed; a listed kind without a Color gets the
        // opaque default instead.
        EXPECT_EQ(table.kind(n).color, 0u) << n;
        EXPECT_FALSE(table.isDefined(n)) << n;
    }
    // Numbers just outside 0 to 127 answer false and are not fatal.
    EXPECT_FALSE(table.isDefined(-1));
    EXPECT_FALSE(table.isDefined(128));
}

TEST(TerrainTableTest, ALoadStartsFromAnEmptyTable) {
    TerrainTable table;
    table.load(parsedConfig("Terrains { 9 { Walk = 1 } }").get());
    table.load(parsedConfig("Terrains { 8 { Walk = 1 } }").get());
    EXPECT_FALSE(table.isDefined(9));
    EXPECT_TRUE(table.isDefined(8));
}

struct FatalCase {
    const char* config;
    const char* text;
};

TEST(TerrainTableTest, BadEntriesAreFatalNamingTheChild) {
    // A Terrains that is a plain value counts as missing. A number must be digits to its end, so
    // "3a" fails, and nine hex digits are one too many. The last case has no terrain at all: the
    // palette is checked even when nothing uses it.
    const FatalCase cases[] = {
        {"TerrPal { }", "Not found 'Terrains' node"},
        {"Terrains = 3", "Not found 'Terrains' node"},
        {"Terrains { 128 { Walk = 1 } }", "Invalid terrain number '128' in Terrains"},
        {"Terrains { 1000 { Walk = 1 } }", "Invalid terrain number '1000' in Terrains"},
        {"Terrains { Grass { Walk = 1 } }", "Invalid terrain number 'Grass' in Terrains"},
        {"Terrains { 3a { Walk = 1 } }", "Invalid terrain number '3a' in Terrains"},
        {"Terrains { 4 { Color = \"Meadow\" } }", "Invalid color 'Meadow' in Terrains.4"},
        {"Terrains { 4 { Color = \"123456789\" } }", "Invalid color '123456789' in Terrains.4"},
        {"Terrains { 4 { Color = \"\" } }", "Invalid color '' in Terrains.4"},
        {"Terrains { 4 { Color = \"0x1234\" } }", "Invalid color '0x1234' in Terrains.4"},
        {"TerrPal { Sea { Color = \"blue\" } } Terrains { }", "Invalid color 'blue' in TerrPal.Sea"},
    };
    for (const FatalCase& c : cases) {
        CountedRef<Dispatcher> root = parsedConfig(c.config);
        TerrainTable table;
        EXPECT_FATAL(table.load(root.get()), c.text);
    }
}

TEST(TerrainTableTest, WithoutARootTheTerrainsAreMissing) {
    TerrainTable table;
    EXPECT_FATAL(table.load(nullptr), "Not found 'Terrains' node");
}

// Each malformed file names its fatal text in its first line: "; fatal: <text>".
TEST(TerrainTableTest, MalformedFilesOfTheFixturesAreFatal) {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    const std::filesystem::path folder =
        std::filesystem::path(source ? source : ".") / "tests/fixtures/terrain";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The prefix "; fatal: " is 9 characters long, so the text runs from there up to the line
        // feed: with the line feed at 40, 31 characters are taken. The file is read in binary, so
        // a carriage return before it would become part of the expected text.
        const std::string expected = text.substr(9, text.find('\n') - 9);
        CountedRef<Dispatcher> root = parsedConfig(text);
        TerrainTable table;
        SCOPED_TRACE(entry.path().string());
        EXPECT_FATAL(table.load(root.get()), expected);
        ++files;
    }
    // Without this count an empty folder would let the test pass with nothing checked.
    EXPECT_GE(files, 5);
}

} // namespace
