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

    // The front pop-up of the screen's root form, when it is of that class.
    template <typename T> static T* frontPopup(const Screen& screen) {
        auto* form = dynamic_cast<Container*>(screen.rootForm().get());
        if (!form || form->children().empty())
            return nullptr;
        return dynamic_cast<T*>(form->children().front().get());
    }
    // Presses that button of the screen's front pop-up with the pen.
    void pressButton(Screen& screen, const char* button) {
        auto* popup = frontPopup<Container>(screen);
        ASSERT_TRUE(popup) << button;
        CountedRef<Widget> widget = popup->findChild(button);
        ASSERT_TRUE(widget) << button;
        Point at = widget->bounds().center();
        tapAt(at.x, at.y);
    }

    // "<build>/tests/world/<name>".
    static std::string picturePath(const char* name) { return binaryDir() + "/tests/world/" + name; }
};
