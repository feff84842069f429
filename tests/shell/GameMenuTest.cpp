// The game menu and the continent choice on the default data set, opened from the adventure screen's
// "Menu" button: captions, each command, and the continent buttons.
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/core/LanguageTable.h"
#include "game/shell/GameMenu.h"
#include "game/shell/LanguageSelect.h"
#include "game/shell/LoadGame.h"
#include "game/shell/PuzzleMap.h"
#include "game/shell/SelectContinent.h"
#include "game/world/Search.h"
#include "game/world/WeekStartBox.h"

namespace {

// Starts a new game for each test, drives its menu with taps and checks which form or screen ends
// up in front. The tests pass lists of steps that run in turn, so what a tap did is checked in the
// step after it. SetUp leaves the game on the adventure screen with the same starting values for
// each test, such as 600 days left.
class GameMenuTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_TRUE(start());
        newGame();
    }
    // The menu's button of that name taps; the steps after it see what it did.
    void fromMenu(const char* button, std::function<void()> then) {
        // `then` has to be a step of its own: the second tap is dispatched only after the step
        // that made it has returned.
        playSteps({[] { tapChild("Menu"); }, [button] { tapChild(button); }, then});
    }
    // Looks at the frontmost form alone, so it is also false when some other box lies over the
    // menu.
    static bool menuOpen() { return frontAs<GameMenuForm>() != nullptr; }
};

TEST_F(GameMenuTest, TheMenuCaptionsItsButtonsAndOffersANewContinentOnlyAtSea) {
    struct Caption {
        const char* child;
        const char16_t* text;
    } captions[] = {
        {"Title", u"Game Menu"},
        {"NewContinent", u"New Continent"},
        {"WeekEnd", u"End the Week"},
        {"PuzzleMap", u"Puzzle Map"},
        {"Search", u"Search Area"},
        {"Language", u"Language"},
        {"Save", u"Save Game"},
        {"Load", u"Load Game"},
        {"Quit", u"Quit"},
        {"Cancel", u"Cancel"},
    };
    playSteps({
        [] { tapChild("Menu"); },
        [&] {
            // A failed ASSERT inside a step leaves only that lambda; the steps after it still run.
            ASSERT_TRUE(menuOpen());
            for (const Caption& c : captions)
                EXPECT_EQ(front().findChild(c.child)->text(), c.text) << c.child;
            EXPECT_FALSE(front().findChild("NewContinent")->isEnabled()) << "on foot";
            // A press that still reaches the menu only closes it.
            GuiMessage press("Button");
            // The message is built by hand and given to the form itself, which goes round the
            // disabled button.
            press.sender = front().findChild("NewContinent");
            front().handleMessage(press);
        },
        [] {
            EXPECT_FALSE(menuOpen());
            // With no pop-up above it, the frontmost form is the active screen's own.
            EXPECT_EQ(&front(), &activeForm()) << "no continent choice";
            // The hero goes to sea before the menu is opened again, because the button's state is
            // checked on a newly opened menu.
            sailAtSea();
            tapChild("Menu");
        },
        [] {
            EXPECT_TRUE(front().findChild("NewContinent")->isEnabled()) << "at sea";
            pressEsc();
        },
        [] { EXPECT_FALSE(menuOpen()) << "esc closes the menu"; },
    });
}

TEST_F(GameMenuTest, EndOfWeekEndsTheWeekAtOnce) {
    fromMenu("WeekEnd", [] {
        EXPECT_FALSE(frontAs<GameMenuForm>());
        EXPECT_TRUE(frontAs<WeekStartBox>()) << "the week's box";
        // A week is 5 days here: 600 - 5 = 595.
        EXPECT_EQ(TimeSystem::instance().daysLeft(), 595);
    });
}

TEST_F(GameMenuTest, SaveWritesTheGameAndSaysSo) {
    fromMenu("Save", [&] {
        EXPECT_FALSE(menuOpen());
        auto* box = frontAs<InfoBox>();
        // Ends the step before a null box is used below.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->findChild("StaticText")->text(), u"The game is saved.");
        EXPECT_TRUE(box->findChild("OK"));
        EXPECT_TRUE(device.has(CurrentSaveName::get() + ".sav"));
        // A finished save leaves just the .sav file, with no backup beside it.
        EXPECT_FALSE(device.has(CurrentSaveName::get() + ".sav.bak"));
    });
}

TEST_F(GameMenuTest, SearchAsksOnFoot) {
    fromMenu("Search", [] {
        EXPECT_FALSE(menuOpen());
        EXPECT_TRUE(frontAs<SearchConfirmBox>());
    });
}

TEST_F(GameMenuTest, LoadLanguageAndPuzzleOpenTheirScreensAndReturnToTheGame) {
    const std::pair<const char*, Screen*> buttons[] = {
        {"Load", &loadGameScreen()}, {"Language", &langSelScreen()}, {"PuzzleMap", &puzzleScreen()}};
    for (const auto& [button, screen] : buttons) {
        SCOPED_TRACE(button);
        // Each round must end on the adventure screen, or the next one finds no "Menu" button to
        // tap. The captures b and s copy the structured bindings, which a C++17 lambda can't
        // capture by name.
        playSteps({
            [] { tapChild("Menu"); },
            [b = button] { tapChild(b); },
            [s = screen] {
                EXPECT_TRUE(isActiveScreen(s));
                pressEsc();
            },
            [] { EXPECT_TRUE(isActiveScreen(adventureScreen())); },
        });
    }
}

TEST_F(GameMenuTest, TheContinentChoiceNamesTheKnownContinentsAndSailsToOne) {
    sailAtSea();
    // The choice can be reached only at sea, hence the order. Continent 3 is marked known while 2
    // is left alone, which gives the gap in the names below.
    MainHero::instance().setContinentKnown(3);
    playSteps({
        [] { tapChild("Menu"); },
        [] { tapChild("NewContinent"); },
        [] {
            ASSERT_TRUE(frontAs<SelectContinentPopup>());
            EXPECT_EQ(front().findChild("Header")->text(), u"Sail to which continent?");
            EXPECT_EQ(front().findChild("Cancel")->text(), u"Cancel");
            // The index is the continent's number and also the digit in the button's name, so
            // "Item3" is Durmholt.
            const char16_t* names[] = {u"Vaelmark", u"Sorrowen", u"", u"Durmholt"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(front().findChild("Item" + std::to_string(i))->text(), names[i]) << i;
            // An unknown continent and names without a digit: nothing.
            tapChild("Item2");
        },
        [] {
            EXPECT_TRUE(frontAs<SelectContinentPopup>());
            for (const char* name : {"Item", "ItemX"}) {
                // A bare widget serves as sender, as it can carry a name without a usable digit.
                // The press must still count as handled.
                CountedRef<Widget> fake = makeRef<Widget>();
                fake->setName(name);
                GuiMessage press("Button");
                press.sender = fake;
                EXPECT_TRUE(front().handleMessage(press)) << name;
            }
            EXPECT_TRUE(frontAs<SelectContinentPopup>());
            // The continent the hero is on: the choice closes and nothing changes.
            tapChild("Item0");
        },
        [] {
            EXPECT_FALSE(frontAs<SelectContinentPopup>());
            EXPECT_EQ(MainHero::instance().continent(), 0);
            EXPECT_EQ(TimeSystem::instance().daysLeft(), 600);
            // Opens the choice directly, without another trip through the menu.
            ShowSelectContinent();
        },
        [] { tapChild("Item3"); },
        [] {
            EXPECT_EQ(MainHero::instance().continent(), 3);
            // Sailing costs the same 5 days as an ended week, 600 to 595.
            EXPECT_EQ(TimeSystem::instance().daysLeft(), 595);
            EXPECT_FALSE(frontAs<SelectContinentPopup>());
        },
    });
}

TEST_F(GameMenuTest, AButtonNamesItsNumberByOneDigit) {
    // `first` is the digit that means 0: "Dism1" counted from '1' gives 0, and "Dism0" lies below
    // it and gives -1. Just one digit is read, so "Item12" gives 1.
    struct Case {
        const char* name;
        char first;
        int number;
    } cases[] = {
        {"Item0", '0', 0},   {"Item9", '0', 9}, {"Item12", '0', 1}, {"Item", '0', -1}, {"ItemX", '0', -1},
        {"Cancel", '0', -1}, {"Dism1", '1', 0}, {"Dism0", '1', -1}, {"Dism", '1', -1},
    };
    // rfind with position 0 tests for a prefix, so "Cancel" is tried against "Item" and gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(numberedChild(c.name, std::string(c.name).rfind("Dism", 0) == 0 ? "Dism" : "Item", c.first),
                  c.number)
            << c.name;
}

} // namespace
