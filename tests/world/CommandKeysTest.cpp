// The direction command table: keys of the nine commands, their settings and the turned screen.
#include "game/world/CommandKeys.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ScreenMode.h"

namespace {

// The default keys by name, as the key-name table spells them; digits name the commands.
const std::map<NarrowString, NarrowString> kDefaultKeys = {
    {"7", "Home"}, {"8", "Up"},   {"9", "PgUp"},   {"4", "Left"},  {"6", "Right"},
    {"1", "End"},  {"2", "Down"}, {"3", "PgDown"}, {"5", "Space"},
};
// The command each keypad digit points as.
const NarrowString kNames[kCommandCount] = {"7", "8", "9", "4", "6", "1", "2", "3", "5"};
// The opposite direction of each keypad digit on a turned screen.
const std::map<NarrowString, NarrowString> kOpposite = {{"7", "3"}, {"8", "2"}, {"9", "1"}, {"4", "6"},
                                                        {"6", "4"}, {"1", "9"}, {"2", "8"}, {"3", "7"}};

int commandNamed(const NarrowString& name) {
    for (int c = 0; c < kCommandCount; ++c)
        if (kNames[c] == name)
            return c;
    return kNoCommand;
}

class CommandKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetResourceRegistry();
        resetCommandKeys();
        resetGuiKeys();
        setScreenFlags(kFlipScreen, false);
    }
    void TearDown() override { SetUp(); }
};

// What a key is expected to mean with the default table, from the key's name.
int expectedCommand(KeyCode key) {
    for (const auto& [digit, keyNameText] : kDefaultKeys)
        if (key != kNoKey && keyNameText == keyName(key))
            return commandNamed(digit);
    return kNoCommand;
}

TEST_F(CommandKeysTest, EveryKeyCodeWithTheDefaultTable) {
    for (KeyCode key = 0; key <= kNoKey; ++key) {
        int command = expectedCommand(key);
        EXPECT_EQ(commandOfKey(key), command) << key;
        EXPECT_EQ(flipCommandKey(key), key) << "upright, every key stays: " << key;
        setScreenFlags(kFlipScreen, true);
        KeyCode turned = key;
        if (command != kNoCommand && kOpposite.count(kNames[command]))
            turned = keyCodeByName(kDefaultKeys.at(kOpposite.at(kNames[command])));
        EXPECT_EQ(flipCommandKey(key), turned) << "turned: " << key;
        setScreenFlags(kFlipScreen, false);
    }
    for (int c = 0; c < kCommandCount; ++c) {
        EXPECT_EQ(commandName(c), kNames[c]);
        EXPECT_EQ(keyOfCommand(c), keyCodeByName(kDefaultKeys.at(kNames[c])));
        EXPECT_EQ(commandKeyTable()[c].command, c);
    }
    for (int bad : {-1, kNoCommand, 100}) {
        EXPECT_EQ(keyOfCommand(bad), kNoKey) << bad;
        EXPECT_EQ(commandName(bad), "") << bad;
    }
}

TEST_F(CommandKeysTest, SettingsRebindCommands) {
    struct Case {
        const char* setting;
        const char* value;
        // Then: the command of each key (by name).
        std::map<NarrowString, int> commands;
    } cases[] = {
        // W moves up and Up no longer does.
        {"cmd_key_8", "W", {{"W", 1}, {"Up", kNoCommand}}},
        // A value that is no key name keeps the default; names are case-sensitive.
        {"cmd_key_8", "w", {{"Up", 1}, {"W", kNoCommand}}},
        {"cmd_key_8", "Upp", {{"Up", 1}}},
        // Two commands on one key: the one earlier in the table wins, the other has no key left.
        {"cmd_key_2", "Home", {{"Home", 0}, {"Down", kNoCommand}}},
        // A command may be bound to the digit that names it.
        {"cmd_key_5", "5", {{"5", 8}, {"Space", kNoCommand}}},
        // A key that is no setting of this table changes nothing.
        {"cmd_key_0", "W", {{"W", kNoCommand}, {"Up", 1}}},
    };
    for (const Case& c : cases) {
        SetUp();
        setSetting(c.setting, c.value);
        loadCommandKeyBindings();
        for (const auto& [key, command] : c.commands)
            EXPECT_EQ(commandOfKey(keyCodeByName(key)), command)
                << c.setting << "=" << c.value << ": " << key;
    }
    SetUp();
    setSetting("cmd_key_2", "Home");
    loadCommandKeyBindings();
    EXPECT_EQ(keyOfCommand(6), keyCodeByName("Home"));
    EXPECT_FALSE(hasSetting("cmd_key_7")) << "missing keys are not added to the settings";
}

TEST_F(CommandKeysTest, TurnedScreenWithARebindingUsesTheKeysInPlay) {
    setSetting("cmd_key_8", "W");
    loadCommandKeyBindings();
    setScreenFlags(kFlipScreen, true);
    // W is "8", whose opposite "2" is Down; Up is only the GUI up key now and turns into the GUI down.
    EXPECT_EQ(flipCommandKey(keyCodeByName("W")), keyCodeByName("Down"));
    EXPECT_EQ(flipCommandKey(keyCodeByName("Down")), keyCodeByName("W"));
    EXPECT_EQ(flipCommandKey(keyCodeByName("Up")), keyCodeByName("Down"));
    EXPECT_EQ(flipCommandKey(keyCodeByName("Space")), keyCodeByName("Space"));
}

} // namespace
