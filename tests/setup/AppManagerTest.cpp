// The stand-in application manager: reading device configurations and installing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/setup/TempFolder.h"
#include "tools/appmgr/DeviceConfiguration.h"
#include "tools/appmgr/Installer.h"

namespace {

using appmgr::DeviceConfiguration;
namespace fs = std::filesystem;

// Checks the two halves of the application manager: reading a device configuration from text, and
// copying its source folder into a device root. Each test works in a temporary folder of its own,
// which holds the configuration under "setup" and, for the installs, a "device" source and a
// "root" target. Failures come back as text, through m_error when reading and in the report when
// installing, and most are compared word for word. The install tests fill in the configuration
// directly, so they do not depend on the parser.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppManagerTest : public testing::Test {
protected:
    // Rewrites the same file on each call and clears the error first, so a message from an earlier
    // case cannot pass for this one's.
    std::optional<DeviceConfiguration> load(const std::string& text) {
        m_error.clear();
        return DeviceConfiguration::load(m_folder.write("setup/dev.ini", text), m_error);
    }

    setup_tests::TempFolder m_folder;
    std::string m_error;
};

TEST_F(AppManagerTest, ReadsNameFoldersAndKeptFiles) {
    // Covers the tolerated forms at once: CRLF line ends, blanks after the name and around '=',
    // comment lines with ';' or '#', and an empty line.
    auto config = load(";My device  \r\n"
                       "; a comment\r\n"
                       "# another\r\n"
                       "\r\n"
                       "Source = ..\\device\\files\r\n"
                       "DeviceRoot=Z:\\media\\card\\Orvane\r\n"
                       "Keep=Orvane.CFG, Saves\\slot1.sav ,\r\n");
    ASSERT_TRUE(config) << m_error;
    EXPECT_EQ(config->name, "My device");
    // A relative source is resolved from the configuration file's own folder: "..\device\files"
    // seen from "setup" is "device/files" beside it.
    EXPECT_EQ(config->sourceFolder, (m_folder.path() / "device/files").string());
    // Drive Z: stands for the root of the file system, so the letter is dropped. Drive C: is
    // refused in the error cases below.
    EXPECT_EQ(config->deviceRoot, "/media/card/Orvane");
    // The names are trimmed, their backslashes become slashes and their case is kept. The comma at
    // the end adds no empty name.
    EXPECT_EQ(config->kept, (std::vector<std::string>{"Orvane.CFG", "Saves/slot1.sav"}));
}

TEST_F(AppManagerTest, ExpandsEnvironmentVariables) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // "%%" is one literal percent sign, so "100%%" reads as "100%".
    auto config = load(";x\nSource=%HOME%\\a\nDeviceRoot=/r/100%%\n");
    ASSERT_TRUE(config) << m_error;
    EXPECT_EQ(config->sourceFolder, std::string(home) + "/a");
    EXPECT_EQ(config->deviceRoot, "/r/100%");
}

TEST_F(AppManagerTest, ErrorsNameTheFileAndLine) {
    const std::string file = m_folder.file("setup/dev.ini");
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"[Device]\nSource=a\n", file + ": line 1: expected ';' and the configuration's name"},
        {"", file + ": line 1: expected ';' and the configuration's name"},
        {";x\nSource=a\nColour=red\n", file + ": line 3: unknown key 'Colour'"},
        {";x\n\nSource a\n", file + ": line 3: expected Key=Value"},
        {";x\nSource=%ORVANE_SURELY_UNSET_VARIABLE%\n",
         file + ": line 2: unknown variable %ORVANE_SURELY_UNSET_VARIABLE%"},
        {";x\nSource=%HOME\n", file + ": line 2: unclosed %NAME% in '%HOME'"},
        {";x\nSource=C:\\Games\n", file + ": line 2: 'C:\\Games' is no folder on this computer"},
        {";x\nSource=a\n", file + ": DeviceRoot= is missing"},
        {";x\nDeviceRoot=a\n", file + ": Source= is missing"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(load(c.text)) << c.text;
        EXPECT_EQ(m_error, c.error) << c.text;
    }
    // Nothing has written this file, so opening it is what fails.
    EXPECT_FALSE(DeviceConfiguration::load(m_folder.file("none.ini"), m_error));
    EXPECT_EQ(m_error, m_folder.file("none.ini") + ": cannot be read");
}

TEST_F(AppManagerTest, InstallsEveryFileAndKeepsThePlayersSettings) {
    m_folder.write("device/Orvane.CFG", "new settings");
    m_folder.write("device/ov.ini", "config");
    m_folder.write("device/Img/STDGUI/button.s16", "picture");
    // The target already holds this file and the configuration keeps it, so it must survive.
    // ov.ini is there too but is not kept, so it is overwritten.
    m_folder.write("root/Orvane.CFG", "player's settings");
    m_folder.write("root/ov.ini", "old config");
    DeviceConfiguration config{"x", m_folder.file("device"), m_folder.file("root"), {"Orvane.CFG"}};

    appmgr::InstallReport report = appmgr::install(config);
    EXPECT_EQ(report.error, "");
    // A vector comparison, so the order counts as well. Paths are relative to the source folder
    // and use forward slashes.
    EXPECT_EQ(report.copied, (std::vector<std::string>{"Img/STDGUI/button.s16", "ov.ini"}));
    EXPECT_EQ(report.kept, std::vector<std::string>{"Orvane.CFG"});
    EXPECT_EQ(readFile(m_folder.file("root/Orvane.CFG")), "player's settings");
    EXPECT_EQ(readFile(m_folder.file("root/ov.ini")), "config");
    EXPECT_EQ(readFile(m_folder.file("root/Img/STDGUI/button.s16")), "picture");
    // No temporary copy may be left beside the installed file.
    EXPECT_FALSE(fs::exists(m_folder.file("root/ov.ini.orvane-tmp")));

    // Into an empty device root the kept file is installed too.
    config.deviceRoot = m_folder.file("fresh/root");
    // Neither "fresh" nor "fresh/root" exists yet, so the installer has to create both.
    report = appmgr::install(config);
    EXPECT_EQ(report.error, "");
    // All three source files, as there was no Orvane.CFG to keep.
    EXPECT_EQ(report.copied.size(), 3u);
    EXPECT_EQ(readFile(m_folder.file("fresh/root/Orvane.CFG")), "new settings");
}

TEST_F(AppManagerTest, RefusesWhatCannotBeInstalled) {
    m_folder.write("device/a.txt", "a");
    DeviceConfiguration config{"x", m_folder.file("missing"), m_folder.file("root"), {}};
    EXPECT_EQ(appmgr::install(config).error, m_folder.file("missing") + ": no such folder");

    // The three ways to overlap: the root inside the source, the two the same, and the source
    // inside the root, where "." is the temporary folder that holds "device".
    for (const char* root : {"device/inner", "device", "."}) {
        config = {"x", m_folder.file("device"), m_folder.file(root), {}};
        EXPECT_EQ(appmgr::install(config).error,
                  m_folder.file(root) + ": the device root and the source folder overlap")
            << root;
    }

    // A device root path that runs through a file fails and names where.
    m_folder.write("blocker", "a file, not a folder");
    config = {"x", m_folder.file("device"), m_folder.file("blocker/root"), {}};
    appmgr::InstallReport report = appmgr::install(config);
    // Only the path is looked for; the rest of the wording is left open.
    EXPECT_NE(report.error.find(m_folder.file("blocker")), std::string::npos) << report.error;
    EXPECT_TRUE(report.copied.empty());
}

TEST_F(AppManagerTest, TheShippedSampleConfigurationReads) {
    // Needs ORVANE_SOURCE_DIR and HOME in the environment. The values below repeat what
    // Handheld.ini says, so a change there has to be made here too.
    const std::string sample = std::string(std::getenv("ORVANE_SOURCE_DIR")) + "/setup/configs/Handheld.ini";
    auto config = DeviceConfiguration::load(sample, m_error);
    ASSERT_TRUE(config) << m_error;
    EXPECT_EQ(config->name, "Orvane handheld 240 x 320");
    EXPECT_EQ(config->sourceFolder, std::string(std::getenv("ORVANE_SOURCE_DIR")) + "/setup/device");
    EXPECT_EQ(config->deviceRoot, std::string(std::getenv("HOME")) + "/Orvane/device");
    EXPECT_EQ(config->kept, std::vector<std::string>{"Orvane.CFG"});
}

} // namespace
