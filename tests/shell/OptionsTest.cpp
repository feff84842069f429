// The options and the language screens on the default data set, opened from the start menu: each
// toggle applied or cancelled against the flag and the settings file, the animations kept for the
// army, and the languages the settings offer with their texts, flags and character maps.
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/ScreenMode.h"
#include "engine/gui/Image.h"
#include "engine/gui/RadioButton.h"
#include "game/shell/LanguageSelect.h"
#include "game/shell/Options.h"
#include "game/shell/StartMenu.h"

namespace {

int s_settingsWrites = 0;

bool countedReplace(const WideString& from, const WideString& to) {
    ++s_settingsWrites;
    return replaceFile(from, to);
}

class OptionsTest : public PlayTest {
protected:
    // A tap where the player sees the child: on the turned screen that is the other corner.
    static void tapSeen(const char* name) {
        CountedRef<Widget> child = front().findChild(name);
        ASSERT_TRUE(child) << name;
        Point p = child->bounds().center();
        if (testScreenFlags(kFlipScreen))
            p = {319 - p.x, 239 - p.y};
        platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
    }
    bool checked(const char* name) {
        auto* box = dynamic_cast<RadioButton*>(activeForm().findChild(name).get());
        EXPECT_NE(box, nullptr) << name;
        return box && box->isChecked();
    }
    std::string settingsFile() { return device.get("Orvane.CFG"); }
    // The settings written from here on are counted.
    void startOnTheStartMenu() {
        ASSERT_TRUE(start());
        switchScreen(&startMenuScreen());
        s_settingsWrites = 0;
        resourceRegistry().replaceSettingsFile = countedReplace;
    }
};

TEST_F(OptionsTest, EachToggleIsAppliedByOKAndUndoneByCancel) {
    struct Case {
        const char* box;
        const char* leave;
        bool flipped;
        bool animation;
        const char* line; // the settings line after leaving; empty: the file is as it was
    } cases[] = {
        {"FlipScreen", "OK", true, true, "FlipScreen=ON"},
        {"FlipScreen", "Cancel", false, true, ""},
        {"Animation", "OK", false, false, "Animation=OFF"},
        {"Animation", "Cancel", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + ", " + c.leave);
        restart();
        // The template settings again: the case before may have written its change.
        std::filesystem::copy_file(SETTINGS_TEMPLATE, device.path() / "root" / "Orvane.CFG",
                                   std::filesystem::copy_options::overwrite_existing);
        startOnTheStartMenu();
        const std::string before = settingsFile();
        playSteps({
            [&] { tapChild("Options"); },
            [&] {
                EXPECT_FALSE(checked("FlipScreen"));
                EXPECT_TRUE(checked("Animation"));
                tapSeen(c.box);
            },
            [&] {
                EXPECT_TRUE(checked(c.box) == (std::string(c.box) == "FlipScreen"));
                // Turning the screen shows at once; the animations wait for "OK".
                EXPECT_EQ(testScreenFlags(kFlipScreen), std::string(c.box) == "FlipScreen");
                EXPECT_TRUE(animationsEnabled());
                tapSeen(c.leave);
            },
            [&] {
                EXPECT_TRUE(isActiveScreen(&startMenuScreen()));
                EXPECT_EQ(testScreenFlags(kFlipScreen), c.flipped);
                EXPECT_EQ(animationsEnabled(), c.animation);
                EXPECT_EQ(s_settingsWrites, *c.line ? 1 : 0);
                if (*c.line)
                    EXPECT_NE(settingsFile().find(std::string("\n") + c.line), std::string::npos);
                else
                    EXPECT_EQ(settingsFile(), before);
            },
        });
    }
}

TEST_F(OptionsTest, OKWithoutAChangeWritesNothing) {
    startOnTheStartMenu();
    const std::string before = settingsFile();
    playSteps({
        [] { tapChild("Options"); },
        [] { tapChild("Animation"); },
        [] { tapChild("Animation"); },
        [] { tapChild("FlipScreen"); },
        [] { tapSeen("FlipScreen"); },
        [] { tapChild("OK"); },
        [&] {
            EXPECT_TRUE(isActiveScreen(&startMenuScreen()));
            EXPECT_EQ(s_settingsWrites, 0);
            EXPECT_EQ(settingsFile(), before);
        },
    });
}

// After the animations are turned off, the army's units still have theirs (one frame each), which
// game code defined and anim.ini does not.
TEST_F(OptionsTest, AnimationOffKeepsTheArmysUnits) {
    ASSERT_TRUE(start());
    newGame();
    const CountedRef<Army>& army = MainHero::instance().army();
    ASSERT_GE(army->squadCount(), 1);
    std::vector<NarrowString> units;
    for (int i = 0; i < army->squadCount(); ++i)
        units.push_back(army->squad(i)->unit().animationName());
    playSteps({
        [] { showOptionsScreen(); },
        [] { tapChild("Animation"); },
        [] { tapChild("OK"); },
        [&] {
            EXPECT_TRUE(isActiveScreen(adventureScreen())) << "back where it was opened";
            EXPECT_FALSE(animationsEnabled());
            EXPECT_EQ(army->squadCount(), int(units.size()));
            for (const NarrowString& unit : units) {
                CountedRef<AnimationClip> clip = createAnimation(unit);
                ASSERT_TRUE(clip) << unit;
                EXPECT_EQ(clip->frameCount(), 1) << unit;
            }
        },
        [] { showOptionsScreen(); },
        [] { tapChild("Animation"); },
        [] { tapChild("OK"); },
        [&] {
            for (const NarrowString& unit : units) {
                CountedRef<AnimationClip> clip = createAnimation(unit);
                ASSERT_TRUE(clip) << unit;
                EXPECT_EQ(clip->frameCount(), 4) << unit;
            }
        },
    });
}

// English, one language without its file, and four with theirs: English first and once, the others
// in the settings' order, four buttons.
TEST_F(OptionsTest, TheSettingsLanguagesAreListedInOrderFourAtMost) {
    std::string settings = device.get("Orvane.CFG");
    settings = settings.substr(0, settings.find("[English]"));
    settings += "[Zulu]\ndir=Zulu\n[English]\ndir=English\n[Deutsch]\ndir=Deutsch\n[Bokmal]\ndir=Bokmal\n"
                "[Aragon]\ndir=Aragon\n[Cymraeg]\ndir=Cymraeg\n";
    device.put("Orvane.CFG", settings);
    std::string text = device.get("English/English.lng.txt");
    for (const char* name : {"Bokmal", "Aragon", "Cymraeg"})
        device.put(std::string(name) + "/" + name + ".lng.txt", text);
    std::filesystem::create_directories(device.path() / "root" / "Zulu");
    startOnTheStartMenu();
    EXPECT_EQ(installedLanguages(),
              (std::vector<NarrowString>{"English", "Aragon", "Bokmal", "Cymraeg", "Deutsch"}));
    playSteps({
        [] { tapChild("Language"); },
        [&] {
            const char16_t* shown[] = {u"English", u"Aragon", u"Bokmal", u"Cymraeg"};
            for (int i = 0; i < 4; ++i) {
                CountedRef<Widget> button = activeForm().findChild("Lang" + std::to_string(i));
                EXPECT_TRUE(button->isVisible());
                EXPECT_EQ(button->text(), shown[i]);
                EXPECT_EQ(checked(("Lang" + std::to_string(i)).c_str()), i == 0);
            }
        },
    });
}

TEST_F(OptionsTest, AChoiceLoadsTheLanguageWithItsFlagAndMapAndEnglishClearsTheMap) {
    startOnTheStartMenu();
    const WideString narrowSpace = u"Nr.\u202F1";
    auto flagShown = [](const char* language) {
        auto* flag = dynamic_cast<Image*>(activeForm().findChild("Current").get());
        return flag && flag->image() == getImage(NarrowString("Forms\\LangSel\\") + language);
    };
    playSteps({
        [] { tapChild("Language"); },
        [&] {
            EXPECT_TRUE(flagShown("English"));
            EXPECT_EQ(activeForm().findChild("Lang1")->text(), u"Deutsch");
            tapChild("Lang1");
        },
        [&] {
            EXPECT_EQ(currentLanguageName(), "Deutsch");
            EXPECT_NE(settingsFile().find("\nCurLanguage=Deutsch"), std::string::npos);
            EXPECT_TRUE(flagShown("Deutsch"));
            EXPECT_TRUE(checked("Lang1"));
            EXPECT_FALSE(checked("Lang0"));
            EXPECT_EQ(activeForm().findChild("Title")->text(), u"Sprache wählen");
            // The fonts lack the narrow no-break space: the file maps it to the no-break space.
            WideString mapped = narrowSpace;
            mapCharacters(mapped);
            EXPECT_EQ(mapped, u"Nr.\u00A01");
            EXPECT_EQ(translate("Budget for week #<N>"), u"Haushalt der Woche Nr.\u00A0<N>");
            tapChild("Lang0");
        },
        [&] {
            EXPECT_EQ(currentLanguageName(), "English");
            EXPECT_NE(settingsFile().find("\nCurLanguage=English"), std::string::npos);
            EXPECT_TRUE(flagShown("English"));
            WideString kept = narrowSpace;
            mapCharacters(kept);
            EXPECT_EQ(kept, narrowSpace) << "English has a map of its own, the empty one";
            tapChild("OK");
        },
        [] { EXPECT_TRUE(isActiveScreen(&startMenuScreen())); },
    });
}

} // namespace
