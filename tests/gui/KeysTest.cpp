// Key names, the GUI keys, their bindings, the turned-screen swap and the button key setting names.
#include "engine/gui/Keys.h"

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ScreenMode.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using KeysTest = GuiTest;

// This also proves the names distinct: if two codes shared a name, the lookup could return only
// one of them and the other would fail.
TEST_F(KeysTest, KeyNamesRoundTripForEveryCode) {
    for (KeyCode code = 0; code < kKeyCount; ++code)
        EXPECT_EQ(keyCodeByName(keyName(code)), code) << keyName(code);
}

// Literal codes pin the table itself, since a table shifted by one entry would still pass the
// round trip.
TEST_F(KeysTest, KeyNamesAtTheirCodes) {
    struct Case {
        KeyCode code;
        const char* name;
    } cases[] = {{0, "None"}, {1, "Esc"},     {6, "Print Screen"}, {17, "Del"},      {18, "F1"},
                 {29, "F12"}, {30, "Tilda"},  {31, "1"},           {40, "0"},        {43, "\\"},
                 {45, "Q"},   {57, "Caps"},   {58, "A"},           {68, "'"},        {70, "Z"},
                 {79, "/"},   {80, "RShift"}, {87, "RCtrl"},       {93, "GrayEnter"}};
    for (const Case& c : cases)
        EXPECT_STREQ(keyName(c.code), c.name) << c.code;
}

// "None" is a real key with code 0, while an empty or unknown name gives kNoKey. Case matters, and
// the accepted spelling is "Tilda".
TEST_F(KeysTest, KeyCodeByNameIsExact) {
    EXPECT_EQ(keyCodeByName("None"), 0);
    EXPECT_EQ(keyCodeByName(""), kNoKey);
    EXPECT_EQ(keyCodeByName("esc"), kNoKey);
    EXPECT_EQ(keyCodeByName("Tilde"), kNoKey);
    EXPECT_EQ(keyCodeByName("PgUp"), 12);
}

// Position i in the array is the GuiKey with value i, so reordering that enum breaks this test and
// the one that reads the settings.
TEST_F(KeysTest, GuiKeysStartAtTheirDefaults) {
    const KeyCode defaults[kGuiKeyCount] = {8, 9, 10, 11, 1, 3, 2, 44};
    for (int i = 0; i < kGuiKeyCount; ++i) {
        EXPECT_EQ(guiKeyCode(static_cast<GuiKey>(i)), defaults[i]) << i;
        EXPECT_TRUE(isGuiKey(static_cast<GuiKey>(i), defaults[i])) << i;
    }
}

// A pair takes effect only if both names are known; otherwise the key keeps its default. "Up"
// fails on case and "menu" names no GUI key, so Up stays 8 and Esc stays 1. "None" counts as a
// known key, so Select becomes 0.
TEST_F(KeysTest, SetGuiKeyByNameChangesOnlyKnownPairs) {
    struct Case {
        const char* guiKey;
        const char* key;
        GuiKey which;
        KeyCode expected;
    } cases[] = {
        {"up", "PgUp", GuiKey::Up, 12},  {"up", "NoSuchKey", GuiKey::Up, 8},
        {"Up", "PgUp", GuiKey::Up, 8},   {"tab", "F1", GuiKey::Tab, 18},
        {"start", "", GuiKey::Start, 2}, {"select", "None", GuiKey::Select, 0},
        {"menu", "F2", GuiKey::Esc, 1},
    };
    for (const Case& c : cases) {
        // Back to the defaults for each case, so a rejected pair shows the default and not the
        // result of the case before.
        resetGuiKeys();
        setGuiKeyByName(c.guiKey, c.key);
        EXPECT_EQ(guiKeyCode(c.which), c.expected) << c.guiKey << "=" << c.key;
    }
}

class FlipTest : public KeysTest {
protected:
    // The flip flag is not among the globals that GuiTest resets, so it is cleared here for the
    // tests that follow.
    void TearDown() override {
        setScreenFlags(kFlipScreen, false);
        KeysTest::TearDown();
    }
};

// The swap follows the current bindings, not fixed codes. With Up on 12 and Down on 13 those two
// change places, while kKeyUp, no longer bound to a direction, passes through unchanged.
TEST_F(FlipTest, TurnedScreenExchangesTheCurrentDirectionKeys) {
    setGuiKey(GuiKey::Up, 12);
    setGuiKey(GuiKey::Down, 13);
    struct Case {
        KeyCode in;
        KeyCode upright;
        KeyCode turned;
    } cases[] = {{12, 12, 13},
                 {13, 13, 12},
                 {kKeyLeft, kKeyLeft, kKeyRight},
                 {kKeyRight, kKeyRight, kKeyLeft},
                 {kKeyUp, kKeyUp, kKeyUp},
                 {kKeyEnter, kKeyEnter, kKeyEnter}};
    for (const Case& c : cases) {
        setScreenFlags(kFlipScreen, false);
        EXPECT_EQ(flipDirectionKey(c.in), c.upright) << c.in;
        setScreenFlags(kFlipScreen, true);
        EXPECT_EQ(flipDirectionKey(c.in), c.turned) << c.in;
    }
}

// The name is put together from the parents at the time of the call, so attaching the form to a
// named container changes it. A lone unnamed widget still adds its one empty segment.
TEST_F(KeysTest, ButtonKeySettingNameRunsFromTheOutermostAncestor) {
    CountedRef<Container> outer(new Container);
    CountedRef<Container> form(new Container);
    CountedRef<Widget> button(new Widget);
    form->setName("F");
    button->setName("B");
    form->addChildAtBottom(button);
    EXPECT_EQ(buttonKeySettingName(*button), "ButtonKey.F.B");
    outer->setName("Game");
    outer->addChildAtBottom(form);
    EXPECT_EQ(buttonKeySettingName(*button), "ButtonKey.Game.F.B");
    outer->setName("");
    EXPECT_EQ(buttonKeySettingName(*button), "ButtonKey..F.B") << "an empty name is an empty segment";
    CountedRef<Widget> lone(new Widget);
    EXPECT_EQ(buttonKeySettingName(*lone), "ButtonKey.");
}

// Settings written by one test must not reach the next, above all the one that checks that no
// setting exists.
class KeyBindingTest : public KeysTest {
protected:
    void SetUp() override {
        KeysTest::SetUp();
        resetResourceRegistry();
    }
    void TearDown() override {
        resetResourceRegistry();
        KeysTest::TearDown();
    }
};

// Only Up and Tab change: PgUp is 12 and F5 is 22, four after F1 at 18. Down has an unknown key
// name, Start an empty one, "gui_key_Select" has the wrong case and "gui_key_menu" names no GUI
// key, so these leave the defaults standing.
TEST_F(KeyBindingTest, GuiKeysAreReadFromTheSettings) {
    setSetting("gui_key_up", "PgUp");
    setSetting("gui_key_down", "NoSuchKey");
    setSetting("gui_key_tab", "F5");
    setSetting("gui_key_start", "");
    setSetting("gui_key_Select", "F6");
    setSetting("gui_key_menu", "F7");
    loadGuiKeyBindings();
    const KeyCode expected[kGuiKeyCount] = {12,      kKeyDown,  kKeyLeft,  kKeyRight,
                                            kKeyEsc, kKeySpace, kKeyEnter, 22};
    for (int i = 0; i < kGuiKeyCount; ++i)
        EXPECT_EQ(guiKeyCode(static_cast<GuiKey>(i)), expected[i]) << i;
}

// Looking up a missing setting must not create it, so hasSetting() is asked after the bindings
// were read.
TEST_F(KeyBindingTest, ReadingBindingsStoresNoDefaults) {
    loadGuiKeyBindings();
    for (const char* key : {"gui_key_up", "gui_key_down", "gui_key_esc", "gui_key_tab"})
        EXPECT_FALSE(hasSetting(key)) << key;
    CountedRef<Widget> button(new Widget);
    button->setName("B");
    EXPECT_EQ(bindButtonKey(*button), kNoKey);
    EXPECT_FALSE(hasSetting("ButtonKey.B"));
}

TEST_F(KeyBindingTest, ButtonKeyBindingFollowsThePresentAncestors) {
    setSetting("ButtonKey.F.B", "F3");
    setSetting("ButtonKey.Game.F.B", "Q");
    setSetting("ButtonKey.F.Bad", "Nothing");
    CountedRef<Container> outer(new Container);
    CountedRef<Container> form(new Container);
    CountedRef<Widget> button(new Widget);
    CountedRef<Widget> bad(new Widget);
    outer->setName("Game");
    form->setName("F");
    button->setName("B");
    bad->setName("Bad");
    form->addChildAtBottom(button);
    form->addChildAtBottom(bad);
    // With the form as outermost ancestor, "ButtonKey.F.B" applies and F3 gives 18 + 2 = 20. Once
    // the form sits in Game, the longer name applies and Q gives 45.
    EXPECT_EQ(bindButtonKey(*button), 20);
    EXPECT_EQ(bindButtonKey(*bad), kNoKey);
    outer->addChildAtBottom(form);
    EXPECT_EQ(bindButtonKey(*button), 45);
}

} // namespace
