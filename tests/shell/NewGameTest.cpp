// The hero selection, the new-game screen and the class's starting values on the default data set,
// played by taps, typing and the name dialog's answers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameRunSupport.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/VirtualKeyboard.h"
#include "game/shell/EnterNameDialog.h"
#include "game/shell/HeroInfoForm.h"
#include "game/shell/NewGameScreens.h"
#include "game/world/MainHero.h"
#include "game/world/ParamSource.h"
#include "game/world/TextFormat.h"
#include "platform/Dialog.h"
#include "platform/Shell.h"

namespace {

// Plays the way from the hero's class to a hero ready to start, and checks both the screens and
// the shared MainHero they write to. A test starts the game, opens a screen and hands play() a
// list of steps in which input and its check follow each other. The name dialog is answered from a
// queue built out of press and typeInto steps, which has to be filled before the tap that opens
// the dialog. The free helpers find widgets by name in a given form, so they serve the screens and
// the pop-ups alike.
platform::DialogStep press(int control) {
    platform::DialogStep step;
    step.control = control;
    return step;
}

platform::DialogStep typeInto(int control, const std::u16string& text) {
    platform::DialogStep step;
    // Only this helper sets the kind; press leaves it at its default.
    step.kind = platform::DialogStep::Kind::SetText;
    step.control = control;
    step.text = text;
    return step;
}

Container& formOf(Screen& screen) {
    auto* form = dynamic_cast<Container*>(screen.rootForm().get());
    EXPECT_NE(form, nullptr);
    return *form;
}

CountedRef<Widget> child(Container& form, const char* name) {
    CountedRef<Widget> widget = form.findChild(name);
    // A missing child is reported under its name and the empty reference is still returned, so a
    // caller that goes on has to test it, as tapChild does.
    EXPECT_TRUE(widget) << name;
    return widget;
}

// A tap in the middle of the named child, as the player sees the screen.
void tapChild(Container& form, const char* name) {
    CountedRef<Widget> widget = child(form, name);
    if (!widget)
        return;
    Point centre = widget->bounds().center();
    platform::headless::tap(centre.x, centre.y, platform::headless::Coords::Landscape);
}

bool isChecked(Container& form, const char* name) {
    auto* radio = dynamic_cast<RadioButton*>(child(form, name).get());
    // False for an unchecked button and also for a child that is no radio button.
    return radio && radio->isChecked();
}

HeroInfoForm* openHeroInfo(Container& form) {
    // Found by type among the form's direct children. Null means that no pop-up is open, which the
    // tests use as the check that it has closed.
    for (const CountedRef<Widget>& widget : form.children())
        if (auto* info = dynamic_cast<HeroInfoForm*>(widget.get()))
            return info;
    return nullptr;
}

class NewGameTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // The hero, the hero's name text and the queued dialog answers outlive a single test, so
        // they are reset before and after each one. Otherwise a name or an unused answer would
        // turn up in the next test.
        MainHero::instance() = MainHero();
        resetHeroNameText();
        platform::clearDialogAnswers();
    }
    void TearDown() override {
        // Undone in this fixture before the base class takes down what it set up, the reverse of
        // the order in SetUp.
        MainHero::instance() = MainHero();
        resetHeroNameText();
        platform::clearDialogAnswers();
        GameRunTest::TearDown();
    }
    // The new-game screen of a Knight, the credits of the start menu out of the way.
    void openParams(const char* heroClass = "Knight") {
        // The class has to be set before the switch, because the screen shows the title and
        // portrait of the hero's class.
        MainHero::instance().setClassName(heroClass);
        switchScreen(&heroParamsScreen());
    }
    // Asks the screen for its form at each call, so it also gives the right one after the screen
    // has been opened again.
    Container& params() { return formOf(heroParamsScreen()); }
    bool startEnabled() { return child(params(), "Start Game")->isEnabled(); }
};

TEST_F(NewGameTest, EachClassButtonGivesItsClassAndSexAndOpensTheNewGameScreen) {
    ASSERT_TRUE(start());
    struct Case {
        const char* heroClass;
        bool female;
    } cases[] = {{"Knight", false}, {"Paladin", false}, {"Sorceress", true}, {"Barbarian", false}};
    for (const Case& c : cases) {
        // Starts from the opposite sex, so that the button has to set it. For the Sorceress the
        // hero is male before the tap and must be female after it.
        MainHero::instance().setFemale(!c.female);
        switchScreen(&heroSelectionScreen());
        // Played inside the loop, so the case that the steps refer to is still the current one
        // when they run.
        play({
            [&] {
                EXPECT_EQ(child(formOf(heroSelectionScreen()), "Status")->text(), u"Choose your hero");
                tapChild(formOf(heroSelectionScreen()), c.heroClass);
            },
            [&] {
                EXPECT_EQ(MainHero::instance().className(), c.heroClass);
                EXPECT_EQ(MainHero::instance().isFemale(), c.female) << c.heroClass;
                ASSERT_TRUE(isActiveScreen(&heroParamsScreen())) << c.heroClass;
                EXPECT_EQ(child(params(), "Title")->text(), translate(c.heroClass));
                auto* portrait = dynamic_cast<Image*>(child(params(), "Hero").get());
                ASSERT_NE(portrait, nullptr);
                // The widget exists for whatever class; only its image tells whether the class's
                // picture was found.
                EXPECT_TRUE(portrait->image()) << "Img\\Heroes\\" << c.heroClass;
            },
        });
    }
}

TEST_F(NewGameTest, ExitAndCancelGoBackAScreen) {
    ASSERT_TRUE(start());
    // Opens the new-game screen directly, without passing through the hero selection. Esc must
    // lead to the selection all the same, so the way back is fixed and not a matter of where the
    // player came from.
    openParams();
    play({
        [&] { platform::headless::pressKey(VK_ESCAPE); },
        [&] {
            EXPECT_TRUE(isActiveScreen(&heroSelectionScreen())) << "esc on the new-game screen";
            tapChild(formOf(heroSelectionScreen()), "Exit");
        },
        [&] { EXPECT_TRUE(isActiveScreen(&startMenuScreen())); },
    });
}

// Each row: what the player does, then the hero's name, the edit's text and "Start Game".
TEST_F(NewGameTest, TheNameByTypingAndByTheDialog) {
    ASSERT_TRUE(start());
    openParams();
    const std::u16string seventy(70, u'x');
    // The rows about cutting need kHeroNameLength to be below 70. With a higher limit the typed
    // text would stay whole and not match.
    const std::u16string cut(kHeroNameLength, u'x');
    // The rows build on each other: each acts on the name the one before it left. "Rowana" needs
    // the dialog's "Rowan" to be in the edit with the caret at its end, and the Cancel row can
    // only show that nothing changed because there is a name to keep.
    struct Row {
        const char* action;
        std::function<void()> act;
        std::u16string name;
        bool startEnabled;
    } rows[] = {
        {"nothing typed", [] {}, u"", false},
        {"a letter", [] { platform::headless::typeText(u"A"); }, u"A", true},
        {"deleted again", [] { platform::headless::typeText(u"\b"); }, u"", false},
        {"70 characters", [&] { platform::headless::typeText(seventy); }, cut, true},
        {"one more is cut", [] { platform::headless::typeText(u"y"); }, cut, true},
        {"the dialog's OK",
         [&] {
             // The dialog's text replaces the whole name, here the cut row of x, and is not added
             // to it.
             platform::queueDialogAnswer({typeInto(kNameEdit, u"Rowan"), press(IDOK)});
             tapChild(params(), "EnterName");
         },
         u"Rowan", true},
        {"typing goes on in the edit", [] { platform::headless::typeText(u"a"); }, u"Rowana", true},
        {"the dialog's Cancel changes nothing",
         [&] {
             platform::queueDialogAnswer({typeInto(kNameEdit, u"Other"), press(IDCANCEL)});
             tapChild(params(), "EnterName");
         },
         u"Rowana", true},
        {"the dialog's OK with 70 characters",
         [&] {
             // The dialog must hold to the same limit as typing in the edit.
             platform::queueDialogAnswer({typeInto(kNameEdit, seventy), press(IDOK)});
             tapChild(params(), "EnterName");
         },
         cut, true},
    };
    std::vector<std::function<void()>> steps;
    // By reference, since the checks keep referring to their row after the loop; the rows array
    // lives until play() returns.
    for (Row& row : rows) {
        steps.push_back(row.act);
        steps.push_back([&] {
            // The hero, the edit and the button are checked together because they must agree:
            // "Start Game" is enabled exactly when the name is not empty.
            EXPECT_EQ(MainHero::instance().name(), row.name) << row.action;
            EXPECT_EQ(child(params(), "Hero Name")->text(), row.name) << row.action;
            EXPECT_EQ(startEnabled(), row.startEnabled) << row.action;
        });
    }
    play(steps);
    EXPECT_EQ(heroNameText(), cut) << "the last OK";
}

TEST_F(NewGameTest, AfterTheDialogTheGameIsActiveAndFullScreenAgain) {
    ASSERT_TRUE(start());
    openParams();
    play({
        [&] {
            // Cancel is enough here, since the test is about what opening and closing the dialog
            // does to the application, not about the name.
            platform::queueDialogAnswer({press(IDCANCEL)});
            tapChild(params(), "EnterName");
        },
        [&] {
            EXPECT_TRUE(app().isActive()) << "active again after the dialog";
            EXPECT_EQ(platform::shellRecord().fullScreenFlags, DWORD(0x2A));
        },
    });
}

TEST_F(NewGameTest, TheDifficultiesShowTheirTextsAndTheChosenRow) {
    ASSERT_TRUE(start());
    openParams();
    // One reference serves the whole test, because the screen is not opened again in it.
    Container& form = params();
    const char16_t* names[] = {u"Pilgrim", u"Wayfarer", u"Veteran", u"Legend"};
    const char16_t* days[] = {u"900", u"600", u"400", u"250"};
    const char16_t* scores[] = {u"50%", u"100%", u"150%", u"200%"};
    for (int j = 0; j < 4; ++j) {
        // The widgets of a row share its number as their last character, so row 1 is Difficulty1,
        // Days1 and Score1: Wayfarer, 600 and 100%.
        std::string digit = std::to_string(j);
        EXPECT_EQ(child(form, ("Difficulty" + digit).c_str())->text(), names[j]);
        EXPECT_EQ(child(form, ("Days" + digit).c_str())->text(), days[j]);
        EXPECT_EQ(child(form, ("Score" + digit).c_str())->text(), scores[j]);
    }
    for (const char* header : {"Difficulty", "Days", "Score"})
        EXPECT_EQ(child(form, header)->text(), translate(header));
    EXPECT_EQ(MainHero::instance().difficulty(), 1) << "the screen starts at difficulty 1";
    // The radio button shows the choice by its check, the two labels beside it by colour. With row
    // 3 chosen, the normal colour of Days3 and Score3 must equal the form's kColorSelect, and that
    // of rows 0 to 2 the form's kColorNorm.
    auto expectChosen = [&](int chosen) {
        for (int j = 0; j < 4; ++j) {
            std::string digit = std::to_string(j);
            EXPECT_EQ(isChecked(form, ("Difficulty" + digit).c_str()), j == chosen) << j;
            DWORD want = form.color(j == chosen ? kColorSelect : kColorNorm);
            EXPECT_EQ(child(form, ("Days" + digit).c_str())->color(kColorNorm), want) << j;
            EXPECT_EQ(child(form, ("Score" + digit).c_str())->color(kColorNorm), want) << j;
        }
    };
    expectChosen(1);
    play({
        [&] { tapChild(form, "Difficulty3"); },
        [&] {
            EXPECT_EQ(MainHero::instance().difficulty(), 3);
            expectChosen(3);
            // Going from the last row to the first shows that the old row is unchecked and gets
            // its normal colour back.
            tapChild(form, "Difficulty0");
        },
        [&] {
            EXPECT_EQ(MainHero::instance().difficulty(), 0);
            expectChosen(0);
        },
    });
    // A radio button named with a last character that is no difficulty selects difficulty 1.
    struct Case {
        const char* name;
        int difficulty;
    } cases[] = {{"Difficulty2", 2}, {"Difficulty4", 4}, {"DifficultyX", 1}, {"Difficulty9", 1}};
    // The limit lies between 4 and 9: 4 is taken as it is, although the form shows only rows 0 to
    // 3, while 9 and X fall back to 1.
    for (const Case& c : cases) {
        // This button is not part of the form. The message alone carries it there, so the
        // difficulty can come from nothing but the sender's name.
        CountedRef<RadioButton> stray = makeRef<RadioButton>();
        stray->setName(c.name);
        GuiMessage message("RadioCheck");
        message.sender = stray.get();
        // The message counts as handled for a name that falls back to 1 as well.
        EXPECT_TRUE(form.handleMessage(message));
        EXPECT_EQ(MainHero::instance().difficulty(), c.difficulty) << c.name;
    }
}

TEST_F(NewGameTest, WithoutHardLevelsTheColumnsStayEmptyAndTheNameStillCounts) {
    ASSERT_TRUE(start());
    // Taken out before the screen is opened, so that the form is filled without the node. The
    // column headers go empty along with the rows.
    rootDispatcher()->setChild("HardLevels", nullptr);
    openParams();
    Container& form = params();
    for (const char* name : {"Difficulty0", "Days1", "Score3", "Days"})
        EXPECT_TRUE(child(form, name)->text().empty()) << name;
    play({
        [&] { platform::headless::typeText(u"Ilsa"); },
        [&] { EXPECT_TRUE(startEnabled()); },
    });
}

TEST_F(NewGameTest, RandomMapsIsChosenByItsBoxAndStartsOffEachTime) {
    // The tap toggles the box, and both the form's flag and the box's check are looked at, as they
    // have to change together.
    ASSERT_TRUE(start());
    openParams();
    auto* form = dynamic_cast<HeroParamsForm*>(&params());
    ASSERT_NE(form, nullptr);
    CountedRef<Widget> box = child(*form, "RandMaps");
    EXPECT_EQ(box->text(), u"Random maps");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(form->randomMaps());
    play({
        [&] { tapChild(*form, "RandMaps"); },
        [&] {
            EXPECT_TRUE(form->randomMaps());
            EXPECT_TRUE(isChecked(*form, "RandMaps"));
            tapChild(*form, "RandMaps");
        },
        [&] {
            EXPECT_FALSE(form->randomMaps());
            EXPECT_FALSE(isChecked(*form, "RandMaps"));
            // Leaves the box switched on, so that opening the screen again has something to reset.
            tapChild(*form, "RandMaps");
        },
        [&] { EXPECT_TRUE(form->randomMaps()); },
    });
    openParams();
    // Fetched anew, since the pointer from before belongs to the earlier showing of the screen.
    form = dynamic_cast<HeroParamsForm*>(&params());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->randomMaps()) << "the screen shown again starts without random maps";
    EXPECT_FALSE(isChecked(*form, "RandMaps"));
}

TEST_F(NewGameTest, TheKeyboardButtonOpensAndClosesTheOnScreenKeyboard) {
    ASSERT_TRUE(start());
    openParams();
    // Searches at each call and gives null when no keyboard is open, so it serves both the checks
    // for open and for closed.
    auto keyboard = [&] {
        return dynamic_cast<VirtualKeyboard*>(params().findChild("VirtualKeyboard").get());
    };
    play({
        [&] { tapChild(params(), "VKbd"); },
        [&] {
            ASSERT_NE(keyboard(), nullptr);
            // The first child is the one on top.
            EXPECT_EQ(params().children().front().get(), keyboard()) << "on top of the form";
            EXPECT_EQ(keyboard()->bounds().y, 0) << "at the top";
            tapChild(*keyboard(), "Close");
        },
        [&] {
            EXPECT_EQ(keyboard(), nullptr) << "its own Close";
            // Typed without tapping the edit first: the letter arrives only if opening and closing
            // the keyboard left the focus where it was.
            platform::headless::typeText(u"K");
        },
        [&] {
            EXPECT_EQ(MainHero::instance().name(), u"K") << "the edit kept the focus";
            // The button works as a switch: this tap opens the keyboard and the same tap in the
            // next step closes it.
            tapChild(params(), "VKbd");
        },
        [&] { tapChild(params(), "VKbd"); },
        [&] { EXPECT_EQ(keyboard(), nullptr) << "pressed twice"; },
    });
}

TEST_F(NewGameTest, TheInfoPopUpShowsTheClassesStartingValuesAndArmy) {
    ASSERT_TRUE(start());
    openParams("Barbarian");
    // The expected values are read from the game's own data and not written into the test, so a
    // change to the Barbarian's starting values does not break it.
    CountedRef<Dispatcher> barbarian = Dispatcher::findNode(rootDispatcher(), "StartHero.Barbarian");
    ASSERT_TRUE(barbarian);
    int leadership = 0;
    ASSERT_TRUE(readOptionalInt(barbarian.get(), "Level0.Leadership", leadership));
    NarrowString armyText;
    Dispatcher::findValue(barbarian.get(), "Army")->getString(armyText);
    CountedRef<Army> army = makeRef<Army>();
    // The army text goes through the game's parser, which puts the squads into the same slots the
    // pop-up has to show.
    army->parse(armyText);
    play({
        [&] { tapChild(params(), "Info"); },
        [&] {
            HeroInfoForm* info = openHeroInfo(params());
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->name(), "HeroInfo");
            // The picture is saved only when the variable is set; without it the test runs the
            // same checks and writes no file.
            if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
                EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/new-game-hero-info.png"));
            }
            EXPECT_EQ(child(*info, "Leadership")->text(), u"Leadership: " + formatThousands(leadership));
            for (int i = 0; i < Army::kSlots; ++i) {
                // The widgets count from 1 and the army's slots from 0, so slot 0 is shown by
                // Squad1 and Count1.
                std::string slot = std::to_string(i + 1);
                auto* picture = dynamic_cast<Image*>(child(*info, ("Squad" + slot).c_str()).get());
                ASSERT_NE(picture, nullptr);
                CountedRef<Squad> squad = army->squad(i);
                // An empty slot must have neither a picture nor a count; the other slots need
                // both.
                EXPECT_EQ(bool(picture->image()), bool(squad)) << slot;
                std::string count = squad ? std::to_string(squad->count()) : "";
                // Copying character by character is enough to widen the text, as it holds nothing
                // but digits.
                EXPECT_EQ(child(*info, ("Count" + slot).c_str())->text(),
                          WideString(count.begin(), count.end()));
            }
            tapChild(*info, "Cancel");
        },
        [&] {
            EXPECT_EQ(openHeroInfo(params()), nullptr);
            // Opened a second time so that Esc has a pop-up to close. Without one, the same key
            // would leave the new-game screen.
            tapChild(params(), "Info");
        },
        [&] { platform::headless::pressKey(VK_ESCAPE); },
        [&] {
            EXPECT_EQ(openHeroInfo(params()), nullptr) << "esc closes it";
            EXPECT_TRUE(isActiveScreen(&heroParamsScreen())) << "and only it";
        },
    });
}

TEST_F(NewGameTest, AClassWithoutItsStartNodeLeavesTheValuesEmpty) {
    ASSERT_TRUE(start());
    openParams();
    // Changed only after the new-game screen has opened for a Knight, so the pop-up is the part
    // that meets the class without a start node.
    MainHero::instance().setClassName("Wanderer");
    // Called directly instead of through the Info button, so the pop-up can be examined at once
    // and no steps are needed.
    showHeroInfo();
    HeroInfoForm* info = openHeroInfo(params());
    ASSERT_NE(info, nullptr);
    for (const char* name : {"Leadership", "Commission", "Gold", "Spell power", "Max spells", "Count1"})
        EXPECT_TRUE(child(*info, name)->text().empty()) << name;
}

} // namespace
