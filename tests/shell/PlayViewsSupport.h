// Test helper for the screens of play: a Knight's new game on the default data set, started in the
// test process and standing on the adventure screen, with the pen, keys and pictures of the screen
// that is active.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameRunSupport.h"
#include "engine/gui/Button.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/EnterNameDialog.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/World.h"

class PlayViewsTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        MainHero::instance() = MainHero();
        resetHeroNameText();
        ASSERT_TRUE(start());
        startKnightsGame();
        switchScreen(adventureScreen());
    }
    void TearDown() override {
        app().setActiveScreen(nullptr);
        World::instance().clear();
        MainHero::instance() = MainHero();
        GameRunTest::TearDown();
    }

    static Screen* active() { return guiManager()->activeScreen(); }
    // The active screen's root form.
    static Container& form() {
        auto* root = dynamic_cast<Container*>(active()->rootForm().get());
        EXPECT_NE(root, nullptr);
        return *root;
    }
    static CountedRef<Widget> child(const NarrowString& name) {
        CountedRef<Widget> widget = form().findChild(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // The pop-up or box open on the active screen's form, topmost first; null when there is none.
    template <typename T> static CountedRef<T> popup() {
        for (const CountedRef<Widget>& widget : form().children())
            if (auto* found = dynamic_cast<T*>(widget.get()))
                return CountedRef<T>(found);
        return nullptr;
    }

    // The pen down and up at the point, as the screen gets it.
    static void tap(Point p) {
        active()->onStylus({kStylusDown, p.x, p.y, kModLeftButton, kButtonLeft});
        active()->onStylus({kStylusUp, p.x, p.y, 0, kButtonLeft});
    }
    static void tapChild(const NarrowString& name) {
        if (CountedRef<Widget> widget = child(name))
            tap(widget->bounds().center());
    }
    static void key(KeyCode code) {
        active()->onKey(code, true);
        active()->onKey(code, false);
    }
    static void escape() { key(guiKeyCode(GuiKey::Esc)); }
    // "Button" from the named child, as if it were pressed, whatever state the button is in.
    static void forceButton(Container& parent, const NarrowString& name) {
        CountedRef<Widget> sender = parent.findChild(name);
        if (!sender) {
            sender = makeRef<Button>();
            sender->setName(name);
        }
        GuiMessage message("Button");
        sendGuiMessage(sender.get(), &parent, message);
    }
    // Answers the topmost message box on the active screen with one of its buttons.
    void answer(const NarrowString& button) {
        CountedRef<MessageBoxForm> box = popup<MessageBoxForm>();
        ASSERT_TRUE(box) << "no box to answer " << button;
        forceButton(*box, button);
    }

    static void draw() { renderFrame(active()->rootForm().get()); }
    // The frame of the active screen as a PNG below the build folder.
    static void shot(const std::string& name) {
        draw();
        if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
            EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/tests/shell/" + name));
        }
    }
};
