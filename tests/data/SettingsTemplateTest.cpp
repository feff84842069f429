// The build's copy of the settings template: made when the device root has none, never over the
// player's own settings.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "platform/DeviceRoot.h"
#include "tests/support/TempFolder.h"

namespace {

std::string readText(const std::filesystem::path& path) {
    // Binary mode keeps CR LF pairs as they are, so the comparisons are byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The build step that installs the template, as the device target runs it.
int copyTemplate(const std::filesystem::path& target) {
    // The quotes keep a path with spaces as one shell argument, and CMake needs the -D definitions
    // before -P.
    std::string command = std::string("'") + CMAKE_COMMAND + "' -DSOURCE='" + SETTINGS_TEMPLATE +
                          "' -DTARGET='" + target.string() + "' -P '" + COPY_IF_MISSING + "'";
    return std::system(command.c_str());
}

TEST(SettingsTemplate, CopiedIntoAnEmptyRootAndNeverOverThePlayersSettings) {
    testing_support::TempFolder folder;
    // Nothing here creates the "device" folder, so the script has to.
    const std::filesystem::path target = folder.path() / "device" / "Orvane.CFG";
    ASSERT_EQ(copyTemplate(target), 0);
    EXPECT_EQ(readText(target), readText(SETTINGS_TEMPLATE));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));

    // FlipScreen=ON differs from the template's OFF, so an overwrite would show in the comparison.
    const std::string players = "dir=.\r\nCurLanguage=English\r\nFlipScreen=ON\r\n";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the script runs.
    std::ofstream(target, std::ios::binary | std::ios::trunc) << players;
    // Finding the target already there counts as success, not as an error.
    ASSERT_EQ(copyTemplate(target), 0);
    EXPECT_EQ(readText(target), players);
}

TEST(SettingsTemplate, HoldsTheDefaults) {
    testing_support::TempFolder folder;
    ASSERT_EQ(copyTemplate(folder.path() / "Orvane.CFG"), 0);
    // The root and the app folder come first because loadCfg looks for its path beneath them.
    platform::setDeviceRoot(folder.path().string());
    setAppFolder(u"\\");
    resetResourceRegistry();
    loadCfg(u"\\Orvane.CFG");
    EXPECT_EQ(getSetting("CurLanguage", ""), "English");
    EXPECT_EQ(getSetting("FlipScreen", ""), "OFF");
    EXPECT_EQ(getSetting("Animation", ""), "ON");
    ASSERT_TRUE(hasSetting("Renderer"));
    // The fallback "GDI" differs from the expected value, so an empty result shows that the key is
    // present with no value.
    EXPECT_EQ(getSetting("Renderer", "GDI"), "");
    ASSERT_EQ(languageCount(), 2);
    EXPECT_EQ(languageName(0), "Deutsch");
    EXPECT_EQ(languageName(1), "English");
    resetResourceRegistry();
}

} // namespace
