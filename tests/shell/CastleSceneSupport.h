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
    // The child of that name of the form the player acts on: the front form over the active screen's
    // form (a castle hall's top sub-form, a pop-up), else that form itself.
    static CountedRef<Widget> childOfTop(const char* name) {
        GuiManager* gui = guiManager();
        Screen* screen = gui ? gui->activeScreen() : nullptr;
        auto* root = screen ? dynamic_cast<Container*>(screen->rootForm().get()) : nullptr;
        if (!root)
            return nullptr;
        if (!root->children().empty())
            if (auto* front = dynamic_cast<Form*>(root->children().front().get()))
                if (CountedRef<Widget> child = front->findChild(name))
                    return child;
        return root->findChild(name);
    }
    // A tap on the middle of that child of the form the player acts on.
    void tap(const char* name) {
        CountedRef<Widget> child = childOfTop(name);
        ASSERT_TRUE(child) << name;
        play({[&] { tapScreen(child->bounds().center()); }});
    }
    // `times` taps on the "Right" button of a numeric field of the top sub-form: one more each.
    void raise(const char* field, int times) {
        auto* numField = dynamic_cast<NumField*>(childOfTop(field).get());
        ASSERT_TRUE(numField) << field;
        CountedRef<Widget> right = numField->findChild("Right");
        ASSERT_TRUE(right);
        for (int i = 0; i < times; ++i)
            play({[&] { tapScreen(right->bounds().center()); }});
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
        saveRunShot(name);
    }
};
