// The direction commands: nine keypad directions with their keys, the "cmd_key_" settings that rebind
// them, and the exchange of direction keys while the screen is turned.
#pragma once

#include <array>

#include "engine/gui/Keys.h"

// Commands 0..8 point as the keypad keys "7" "8" "9" "4" "6" "1" "2" "3" "5" do; 9 is no command.
constexpr int kCommandCount = 9;
constexpr int kNoCommand = 9;

struct CommandKeyRow {
    int command;
    KeyCode key;
    // The keypad digit that points the same way; it names the setting, the arrow and the tap cell.
    const char* name;
};

using CommandKeyTable = std::array<CommandKeyRow, kCommandCount>;

// The rows in command order, with the keys in play.
const CommandKeyTable& commandKeyTable();

// The first command in table order bound to the key, else kNoCommand.
int commandOfKey(KeyCode key);
// kNoKey for a number that is no command.
KeyCode keyOfCommand(int command);
// "" for a number that is no command.
NarrowString commandName(int command);

// "cmd_key_7" ... "cmd_key_5" from the settings: a key name replaces the row's key, any other value
// keeps it; missing keys are not added to the settings.
void loadCommandKeyBindings();
// Back to the default keys (tests).
void resetCommandKeys();

// The key the rest of the game sees. While the screen is turned a command key becomes the key of the
// opposite command (7 - c; "5" has none) and the GUI's direction keys exchange; otherwise unchanged.
KeyCode flipCommandKey(KeyCode key);
