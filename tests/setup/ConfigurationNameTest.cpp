// Reading a device configuration's shown name from its first line.
#include "setup/ConfigurationTable.h"

#include <gtest/gtest.h>

#include "tests/setup/TempFolder.h"

namespace {

// Reads the shown name from files of exact bytes, then fills a table of file names. A name counts
// only if the very first byte is ';'; otherwise, or if the file cannot be read, there is no value,
// which differs from the empty name a lone ';' gives.
TEST(ConfigurationName, FromTheFirstLine) {
    setup_tests::TempFolder folder;
    struct Case {
        std::string bytes;
        std::optional<std::string> name;
    };
    // Codes up to 32 are cut from the end only, and a zero byte ends the name. The length 10 is
    // passed so that the string keeps its zero byte. The ';' counts towards the 1023 bytes read,
    // which leaves 1022 for the name.
    const Case cases[] = {
        {";Handheld 240 x 320\nSource=x\n", "Handheld 240 x 320"},
        {";Handheld  \t \r\n[CEDevice]\r\n", "Handheld"},
        {"; Leading blank kept\n", " Leading blank kept"},
        {";\n", ""},
        {";", ""},
        {";Name without line end", "Name without line end"},
        {";Caf\xe9 \x01\x1f\x20\n", "Caf\xe9"}, // bytes above 127 are text, codes up to 32 are not
        {"[CEDevice]\n;Name\n", std::nullopt},
        {"\xef\xbb\xbf;Name\n", std::nullopt}, // a byte-order mark is not ';'
        {" ;Name\n", std::nullopt},
        {"\n;Name\n", std::nullopt},
        {"", std::nullopt},
        {std::string(";Cut\0here\n", 10), "Cut"},
        {";" + std::string(2000, 'n') + "\n", std::string(1022, 'n')}, // at most 1023 bytes are read
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string file = folder.write("c" + std::to_string(i) + ".ini", cases[i].bytes);
        EXPECT_EQ(setup::readConfigurationName(file), cases[i].name) << "case " << i;
    }
    EXPECT_EQ(setup::readConfigurationName(folder.file("missing.ini")), std::nullopt);
    EXPECT_EQ(setup::readConfigurationName(folder.path().string()), std::nullopt) << "a folder";
}

TEST(ConfigurationTable, GrowsAndRejectsUnknownIndexes) {
    setup::ConfigurationTable table;
    // add() returns the new entry's index, so 300 entries get 0 to 299 and 300 is the first
    // unknown one.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(table.add("device" + std::to_string(i) + std::string(100, 'x') + ".ini"), i);
    EXPECT_EQ(table.size(), 300);
    EXPECT_EQ(table.fileAt(299), "device299" + std::string(100, 'x') + ".ini");
    EXPECT_EQ(table.fileAt(300), std::nullopt);
    EXPECT_EQ(table.fileAt(-1), std::nullopt);
    // After clearing, even index 0 is unknown.
    table.clear();
    EXPECT_EQ(table.fileAt(0), std::nullopt);
}

} // namespace
