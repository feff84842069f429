// Test helper: a scene on the default data set's headless device, set up as the game starts (the
// settings' resource folders, then the current language's texts), with its pictures saved under the
// build folder.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "tests/gui/HeadlessDeviceSupport.h"

class DeviceSceneTest : public HeadlessDeviceTest {
protected:
    static std::string binaryDir() {
        const char* binary = std::getenv("ORVANE_BINARY_DIR");
        return binary ? binary : ".";
    }
    std::string deviceRoot() const override { return binaryDir() + "/device"; }
    void addResources() override {
        setAppFolder(u"\\");
        loadCfg(u"\\Orvane.CFG");
        selectLanguage("English");
        ReadBuffer language = readWholeStream(openResource("English.lng.txt"));
        readLanguageText(language, "English.lng.txt");
    }
    void TearDown() override {
        HeadlessDeviceTest::TearDown();
        resetLanguageTable();
    }

    // "<build>/tests/world/<name>".
    static std::string picturePath(const char* name) { return binaryDir() + "/tests/world/" + name; }
};
