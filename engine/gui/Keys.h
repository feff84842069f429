// Engine key codes, their names, the eight GUI keys and the key bindings read from the settings.
#pragma once

#include "engine/core/Strings.h"

class Widget;

// An index into the key-name table, 0..93; kNoKey means the key has no engine code.
using KeyCode = int;

constexpr KeyCode kKeyNone = 0;
constexpr KeyCode kKeyEsc = 1;
constexpr KeyCode kKeyEnter = 2;
constexpr KeyCode kKeySpace = 3;
constexpr KeyCode kKeyBackspace = 4;
constexpr KeyCode kKeyUp = 8;
constexpr KeyCode kKeyDown = 9;
constexpr KeyCode kKeyLeft = 10;
constexpr KeyCode kKeyRight = 11;
constexpr KeyCode kKeyPgUp = 12;
constexpr KeyCode kKeyTab = 44;
constexpr KeyCode kKeyCount = 94;
constexpr KeyCode kNoKey = 94;

// The GUI's own keys; each is bound to one engine key code ("gui_key_" settings).
enum class GuiKey { Up, Down, Left, Right, Esc, Select, Start, Tab };
constexpr int kGuiKeyCount = 8;

// The name of a code 0..93 ("None", "Esc", ..., "GrayEnter").
const char* keyName(KeyCode code);
// The first code whose name matches exactly, else kNoKey.
KeyCode keyCodeByName(const NarrowString& name);

bool isGuiKey(GuiKey key, KeyCode code);
KeyCode guiKeyCode(GuiKey key);
void setGuiKey(GuiKey key, KeyCode code);
// An unknown GUI key name ("up" ... "tab") or a key name that is not in the table changes nothing.
void setGuiKeyByName(const NarrowString& guiKeyName, const NarrowString& keyName);
// Puts the eight GUI keys back to Up, Down, Left, Right, Esc, Space, Enter and Tab.
void resetGuiKeys();
// Reads "gui_key_up" ... "gui_key_tab" from the settings; missing or unknown values keep the
// defaults, and nothing is written back.
void loadGuiKeyBindings();

// While the screen is turned, exchanges the current up/down and left/right codes; otherwise (and for
// every other code) returns the code unchanged.
KeyCode flipDirectionKey(KeyCode code);

// The setting name "ButtonKey.<outermost>. ... .<parent>.<widget>" of the widget's present ancestors.
NarrowString buttonKeySettingName(const Widget& widget);
// The key bound to a button by that setting; kNoKey when it is absent or names no key.
KeyCode bindButtonKey(const Widget& widget);
