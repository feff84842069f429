// The start menu and the credits on the default data set, played by taps, keys and ticks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameRunSupport.h"
#include "engine/gui/Button.h"

namespace {

using StartMenuTest = GameRunTest;

// Landscape points inside the buttons of the form "Start" and "Cred".
constexpr Point kCredButton{257, 116};
constexpr Point kExitButton{257, 203};
constexpr Point kCancelButton{232, 176};

// Children are looked up by name, which is not their caption: "Cred" is captioned "Credits".
TEST_F(StartMenuTest, ButtonsAreCaptionedAndEnabled) {
    ASSERT_TRUE(start());
    CountedRef<GameForm> form = GameForm::current();
    struct Case {
        const char* name;
        const char16_t* text;
        bool enabled;
    } cases[] = {
        {"New Game", u"New Game", true}, {"Load Game", u"Load Game", true}, {"Cred", u"Credits", true},
        {"Language", u"Language", true}, {"Options", u"Options", true},     {"Exit", u"Exit", true},
    };
    for (const Case& c : cases) {
        CountedRef<Widget> button = form->findChild(c.name);
        // The cast gives null both for a missing child and for one that is not a Button, so this
        // one check guards the uses of the pointer below.
        ASSERT_NE(dynamic_cast<Button*>(button.get()), nullptr) << c.name;
        EXPECT_EQ(button->text(), c.text) << c.name;
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(form->findChild("Orvane")->text(), u"Orvane");
}

// Each step checks what the ticks of the step before it did. They add up as 1, then 8 more to
// reach the ninth, then 1 for the tenth.
TEST_F(StartMenuTest, CreditsOpenByThemselvesOnceFromTheFirstTickToTheTenth) {
    ASSERT_TRUE(start());
    play({
        [&] {
            EXPECT_TRUE(openCredits().empty()) << "no credits before the first tick";
            ticks(1);
        },
        [&] {
            ASSERT_EQ(openCredits().size(), 1u);
            // The tick that opens the credits is itself counted, so the countdown is already one
            // down.
            EXPECT_EQ(openCredits()[0]->countdown(), kCreditsTicks - 1);
            // The first frame: the scene from column 1 on, the left edge black.
            for (int y = 0; y < 240; ++y) {
                // A failed ASSERT leaves only this step's lambda: the first wrong row ends the
                // loop, and the picture and the ticks below are skipped.
                ASSERT_EQ(shownPixel(0, y), 0) << y;
                ASSERT_NE(shownPixel(1, y), 0) << y;
            }
            saveRunShot("start-menu-credits.png");
            ticks(8);
        },
        [&] {
            EXPECT_EQ(openCredits().size(), 1u) << "still open at the ninth tick";
            ticks(1);
        },
        [&] {
            EXPECT_TRUE(openCredits().empty()) << "closed at the tenth tick";
            saveRunShot("start-menu.png");
            // Coming back to the start menu builds a new form, without the credits this time.
            switchScreen(&startMenuScreen());
            ticks(20);
        },
        [&] { EXPECT_TRUE(openCredits().empty()) << "once a run"; },
    });
}

// The count of open credits is what tells the cases apart: 0 is closed, 1 is open, and 2 would
// mean that a second form had opened over the first.
TEST_F(StartMenuTest, CreditsOpenedByTheButtonOrTheZeroKeyStayUntilClosed) {
    ASSERT_TRUE(start());
    play({
        [&] { ticks(12); }, // past the credits that close by themselves
        [&] {
            EXPECT_TRUE(openCredits().empty());
            platform::headless::pressKey('0');
        },
        [&] {
            ASSERT_EQ(openCredits().size(), 1u);
            // Three times the ten ticks after which the automatic credits close, so a countdown
            // started by mistake would show.
            ticks(30);
        },
        [&] {
            EXPECT_EQ(openCredits().size(), 1u) << "opened by \"0\": no countdown";
            platform::headless::pressKey('0');
        },
        [&] {
            EXPECT_EQ(openCredits().size(), 1u) << "the open credits take the key: nothing new opens";
            // The same key on the bare start menu ends the program, so the window is checked
            // afterwards as well as the credits.
            platform::headless::pressKey(VK_ESCAPE);
        },
        [&] {
            EXPECT_TRUE(openCredits().empty()) << "esc closed the credits";
            EXPECT_TRUE(IsWindow(app().window())) << "and only them";
            tapScreen(kCredButton);
        },
        [&] {
            ASSERT_EQ(openCredits().size(), 1u);
            ticks(30);
        },
        [&] {
            EXPECT_EQ(openCredits().size(), 1u) << "opened by the button: no countdown";
            tapScreen(kCancelButton);
        },
        [&] { EXPECT_TRUE(openCredits().empty()) << "Cancel closed them"; },
    });
}

// The tick counts keep the automatic credits open for the first tap: 2 ticks open them and leave 8
// of the ten to run.
TEST_F(StartMenuTest, TheCreditsAreModal) {
    ASSERT_TRUE(start());
    play({
        [&] { ticks(2); },
        [&] {
            ASSERT_EQ(openCredits().size(), 1u) << "the automatic credits";
            tapScreen(kCredButton);
        },
        [&] {
            EXPECT_EQ(openCredits().size(), 1u) << "the start menu's button underneath took no tap";
            ticks(8);
        },
        [&] {
            EXPECT_TRUE(openCredits().empty()) << "the automatic ones closed at their tenth tick";
            // The same point as the tap that did nothing before. That it works now shows that the
            // open credits had kept that one from the button.
            tapScreen(kCredButton);
        },
        [&] {
            ASSERT_EQ(openCredits().size(), 1u);
            ticks(30);
        },
        [&] { EXPECT_EQ(openCredits().size(), 1u); },
    });
}

// Both ways out are tried in one test. Each pass ends the program, so the next has to restart and
// start it again.
TEST_F(StartMenuTest, EscOrExitEndsTheProgram) {
    for (bool byButton : {false, true}) {
        restart();
        ASSERT_TRUE(start());
        // The handle is taken while the window exists, so that it can still be asked about once
        // the loop has ended.
        HWND window = app().window();
        play({
            [&] { ticks(12); },
            [&] {
                if (byButton)
                    tapScreen(kExitButton);
                else
                    platform::headless::pressKey(VK_ESCAPE);
            },
            // The loop ends with the window: no further step runs.
        });
        EXPECT_FALSE(IsWindow(window)) << byButton;
    }
}

} // namespace
