// The main configuration kept in parts (data/ov/<Section>[.<part>].ini): each part stands alone, and
// the build's ov.ini is all of them joined in name order, each after a comment naming its file.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ConfigParser.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : ".";
}

// The parts in byte-wise order of their file names, as the build joins them.
std::vector<fs::path> configParts() {
    std::vector<fs::path> parts;
    for (const auto& entry : fs::directory_iterator(fs::path(environment("ORVANE_SOURCE_DIR")) / "data/ov"))
        if (entry.path().extension() == ".ini")
            parts.push_back(entry.path());
    std::sort(parts.begin(), parts.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return parts;
}

// Parses the text into the node; the fatal text of a syntax error, else nothing.
std::optional<std::string> parseInto(const CountedRef<Dispatcher>& node, const std::string& text) {
    ReadBuffer buffer = bufferFromText(text);
    return testing_support::catchFatal([&] { parseConfig(node.get(), buffer); });
}

TEST(ConfigParts, EachPartParsesAloneAndHoldsOnlyItsOwnSection) {
    const std::vector<fs::path> parts = configParts();
    ASSERT_FALSE(parts.empty());
    for (const fs::path& part : parts) {
        SCOPED_TRACE(part.filename().string());
        const std::string name = part.filename().string();
        const std::string section = name.substr(0, name.find('.'));
        CountedRef<Dispatcher> root = makeRef<Dispatcher>();
        EXPECT_EQ(parseInto(root, readText(part)), std::nullopt);
        EXPECT_EQ(root->childCount(), 1u);
        EXPECT_EQ(root->firstChildName(), section);
        CountedRef<ConfigObject> child = root->findChild(section);
        EXPECT_TRUE(child && child->asDispatcher()) << section << " is not a section";
    }
}

TEST(ConfigParts, TheDeviceOvIniIsEveryPartInNameOrder) {
    const std::string joined = readText(fs::path(environment("ORVANE_BINARY_DIR")) / "device/ov.ini");
    CountedRef<Dispatcher> fromParts = makeRef<Dispatcher>();
    size_t marker = 0;
    for (const fs::path& part : configParts()) {
        ASSERT_EQ(parseInto(fromParts, readText(part)), std::nullopt);
        const std::string comment = "; part data/ov/" + part.filename().string() + "\n";
        size_t at = joined.find(comment, marker);
        ASSERT_NE(at, std::string::npos) << comment << "missing or out of order";
        EXPECT_TRUE(at == 0 || joined[at - 1] == '\n') << comment << "does not start a line";
        marker = at + comment.size();
    }
    CountedRef<Dispatcher> fromDevice = makeRef<Dispatcher>();
    ASSERT_EQ(parseInto(fromDevice, joined), std::nullopt);
    EXPECT_EQ(writeConfig(*fromDevice), writeConfig(*fromParts));
}

// The build step on parts of its own: the order given, a comment line before each part, and a line
// end added after a part that lacks one, so that the next comment starts its own line.
TEST(ConfigParts, TheJoinStepMarksEachPartAndEndsItsLastLine) {
    testing_support::TempFolder folder;
    folder.write("ov/Army.ini", "Army {\r\n  X = 1\r\n}\r\n");
    folder.write("ov/Maps.Enemies.ini", "Maps.Y = 2");
    folder.write("ov/Maps.Towns.ini", "");
    const fs::path out = folder.path() / "device/ov.ini";
    const std::string parts = (folder.path() / "ov/Army.ini").string() + "|" +
                              (folder.path() / "ov/Maps.Enemies.ini").string() + "|" +
                              (folder.path() / "ov/Maps.Towns.ini").string();
    const std::string command = std::string("'") + CMAKE_COMMAND + "' '-DPARTS=" + parts +
                                "' -DLABEL=data/ov/ '-DOUTPUT=" + out.string() + "' -P '" +
                                JOIN_CONFIG_PARTS + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readText(out), "; part data/ov/Army.ini\nArmy {\r\n  X = 1\r\n}\r\n"
                             "; part data/ov/Maps.Enemies.ini\nMaps.Y = 2\n"
                             "; part data/ov/Maps.Towns.ini\n");
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

} // namespace
