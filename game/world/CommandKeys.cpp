// The direction command table and its key bindings.
#include "game/world/CommandKeys.h"

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ScreenMode.h"

namespace {

// Keeps one table of nine direction commands, each with a key and a digit name, and answers
// lookups both ways. The settings change keys in the live copy, while the constant defaults stay
// intact for a reset.
constexpr KeyCode kKeyPgDown = 13;
constexpr KeyCode kKeyHome = 14;
constexpr KeyCode kKeyEnd = 15;

constexpr CommandKeyTable kDefaultCommandKeys = {{
    {0, kKeyHome, "7"},
    {1, kKeyUp, "8"},
    {2, kKeyPgUp, "9"},
    {3, kKeyLeft, "4"},
    {4, kKeyRight, "6"},
    {5, kKeyEnd, "1"},
    {6, kKeyDown, "2"},
    {7, kKeyPgDown, "3"},
    {8, kKeySpace, "5"},
}};

// The eight commands that have an opposite; "5" (staying) has none.
constexpr int kTurnedPairs = 8;

CommandKeyTable s_commandKeys = kDefaultCommandKeys;

bool isCommand(int command) {
    return command >= 0 && command < kCommandCount;
}

} // namespace

const CommandKeyTable& commandKeyTable() {
    return s_commandKeys;
}

int commandOfKey(KeyCode key) {
    for (const CommandKeyRow& row : s_commandKeys)
        if (row.key == key)
            return row.command;
    return kNoCommand;
}

KeyCode keyOfCommand(int command) {
    // The command is used as the row index, so the rows must stay in command order.
    return isCommand(command) ? s_commandKeys[command].key : kNoKey;
}

NarrowString commandName(int command) {
    return isCommand(command) ? s_commandKeys[command].name : "";
}

void loadCommandKeyBindings() {
    for (CommandKeyRow& row : s_commandKeys) {
        NarrowString setting = NarrowString("cmd_key_") + row.name;
        // A row without a setting keeps the key it has now, which after an earlier load need not
        // be the default.
        if (!hasSetting(setting))
            continue;
        KeyCode key = keyCodeByName(getSetting(setting, NarrowString()));
        if (key != kNoKey)
            row.key = key;
    }
}

void resetCommandKeys() {
    s_commandKeys = kDefaultCommandKeys;
}

KeyCode flipCommandKey(KeyCode key) {
    if (!testScreenFlags(kFlipScreen))
        return flipDirectionKey(key);
    int command = commandOfKey(key);
    // Opposite commands add up to 7: command 0 ("7") becomes 7 ("3"). Command 8 and kNoCommand, 9,
    // fail the test and go on to flipDirectionKey.
    if (command < kTurnedPairs)
        return keyOfCommand(kTurnedPairs - 1 - command);
    return flipDirectionKey(key);
}
