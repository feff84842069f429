// Test helper: a new game of the default data set in this process, on the adventure screen, and the
// castle screens as the player meets them: walking into a castle, the sub-form on top of the hall,
// taps on its buttons and keys.
#pragma once

#include <cstdlib>
#include <string>

#include "GameRunSupport.h"
#include "engine/gui/NumField.h"
#include "game/world/CastleMainForm.h"
#include "game/world/MapObj.h"
#include "game/world/WorldSeams.h"

class CastleSceneTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        ASSERT_TRUE(start());
        startKnightsGame();
        switchScreen(adventureScreen());
    }
    void TearDown() override {
        app().setActiveScreen(nullptr);
        endGame();
        GameRunTest::TearDown();
    }

    static MainHero& hero() { return MainHero::instance(); }

    // The hero at `from`, then one step by the direction key.
    void stepFrom(Point from, unsigned key) {
        hero().setPosition(from);
        hero().tick();
        play({[key] { platform::headless::pressKey(key); }});
    }
    // The castle hall of the castle screen shown, or null.
    static CastleMainForm* hall() {
        GuiManager* gui = guiManager();
        Screen* screen = gui ? gui->activeScreen() : nullptr;
        return screen ? dynamic_cast<CastleMainForm*>(screen->rootForm().get()) : nullptr;
    }
    // The sub-form on top of the hall, when it is of that class.
    template <typename T> static T* top() {
        CastleMainForm* form = hall();
        return form && !form->subForms().empty() ? dynamic_cast<T*>(form->subForms().back().get()) : nullptr;
    }
    static CountedRef<Widget> childOfTop(const char* name) {
        auto* form = top<Form>();
        return form ? form->findChild(name) : nullptr;
    }
    // A tap on the middle of that child of the top sub-form.
    void tap(const char* name) {
        CountedRef<Widget> child = childOfTop(name);
        ASSERT_TRUE(child) << name;
        Point at = child->bounds().center();
        play({[at] { platform::headless::tap(at.x, at.y, platform::headless::Coords::Landscape); }});
    }
    // `times` taps on the "Right" button of a numeric field of the top sub-form: one more each.
    void raise(const char* field, int times) {
        auto* numField = dynamic_cast<NumField*>(childOfTop(field).get());
        ASSERT_TRUE(numField) << field;
        CountedRef<Widget> right = numField->findChild("Right");
        ASSERT_TRUE(right);
        Point at = right->bounds().center();
        for (int i = 0; i < times; ++i)
            play({[at] { platform::headless::tap(at.x, at.y, platform::headless::Coords::Landscape); }});
    }
    void key(unsigned virtualKey) {
        play({[virtualKey] { platform::headless::pressKey(virtualKey); }});
    }
    static WideString textOf(const char* name) {
        CountedRef<Widget> child = childOfTop(name);
        return child ? child->text() : u"(none)";
    }
    static bool enabled(const char* name) {
        CountedRef<Widget> child = childOfTop(name);
        return child && child->isEnabled();
    }
    // The frame as the player sees it, saved into the build folder.
    void saveShot(const char* name) {
        play({[] { renderFrame(guiManager()->activeScreen()->rootForm().get()); }});
        if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
            EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/" + name));
        }
    }
};
