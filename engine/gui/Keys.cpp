// The key-name table, the GUI key table, their settings and the button key bindings.
#include "engine/gui/Keys.h"

#include <cassert>
#include <vector>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ScreenMode.h"
#include "engine/gui/Container.h"

namespace {

// Reads a setting only when it exists: a missing one must not be stored with a default.
bool readSetting(const NarrowString& key, NarrowString& value) {
    if (!hasSetting(key))
        return false;
    value = getSetting(key, NarrowString());
    return true;
}

// "Tilda" is spelled so: the settings files of the devices use this name.
constexpr const char* kKeyNames[kKeyCount] = {
    "None",        "Esc",      "Enter",    "Space",  "BS",      "Pause",     "Print Screen",
    "Scroll Lock", "Up",       "Down",     "Left",   "Right",   "PgUp",      "PgDown",
    "Home",        "End",      "Ins",      "Del",    "F1",      "F2",        "F3",
    "F4",          "F5",       "F6",       "F7",     "F8",      "F9",        "F10",
    "F11",         "F12",      "Tilda",    "1",      "2",       "3",         "4",
    "5",           "6",        "7",        "8",      "9",       "0",         "-",
    "=",           "\\",       "Tab",      "Q",      "W",       "E",         "R",
    "T",           "Y",        "U",        "I",      "O",       "P",         "[",
    "]",           "Caps",     "A",        "S",      "D",       "F",         "G",
    "H",           "J",        "K",        "L",      ";",       "'",         "LShift",
    "Z",           "X",        "C",        "V",      "B",       "N",         "M",
    ",",           ".",        "/",        "RShift", "LCtrl",   "LWin",      "LAlt",
    "RAlt",        "RWin",     "App",      "RCtrl",  "NumLock", "GraySlash", "GrayMul",
    "GrayMinus",   "GrayPlus", "GrayEnter"};

// A GUI key's default code and the name by which the settings know it, as in "gui_key_up".
struct GuiKeyEntry {
    KeyCode code;
    const char* name;
};

// The rows must stay in the order of GuiKey: guiKeyIndex() returns a row number that is then used
// as an index into s_guiKeys.
constexpr GuiKeyEntry kDefaultGuiKeys[kGuiKeyCount] = {
    {kKeyUp, "up"},   {kKeyDown, "down"},    {kKeyLeft, "left"},   {kKeyRight, "right"},
    {kKeyEsc, "esc"}, {kKeySpace, "select"}, {kKeyEnter, "start"}, {kKeyTab, "tab"}};

// On a turned screen up and down, left and right exchange.
constexpr int kFlipSwap[4] = {1, 0, 3, 2};

// The current bindings, indexed by GuiKey. They start out equal to the defaults, so the GUI keys
// work before any settings are loaded.
KeyCode s_guiKeys[kGuiKeyCount] = {kKeyUp,  kKeyDown,  kKeyLeft,  kKeyRight,
                                   kKeyEsc, kKeySpace, kKeyEnter, kKeyTab};

int guiKeyIndex(const NarrowString& name) {
    for (int i = 0; i < kGuiKeyCount; ++i)
        if (name == kDefaultGuiKeys[i].name)
            return i;
    return -1;
}

} // namespace

// kNoKey is 94, one past the end of the table, so a caller must rule it out before asking for a
// name.
const char* keyName(KeyCode code) {
    assert(code >= 0 && code < kKeyCount);
    return kKeyNames[code];
}

// "Tab" gives 44. "None" is a real entry and gives 0, which is not the failure value kNoKey.
KeyCode keyCodeByName(const NarrowString& name) {
    for (KeyCode code = 0; code < kKeyCount; ++code)
        if (name == kKeyNames[code])
            return code;
    return kNoKey;
}

bool isGuiKey(GuiKey key, KeyCode code) {
    return s_guiKeys[static_cast<int>(key)] == code;
}

KeyCode guiKeyCode(GuiKey key) {
    return s_guiKeys[static_cast<int>(key)];
}

void setGuiKey(GuiKey key, KeyCode code) {
    s_guiKeys[static_cast<int>(key)] = code;
}

void setGuiKeyByName(const NarrowString& guiKeyName, const NarrowString& name) {
    int index = guiKeyIndex(guiKeyName);
    KeyCode code = keyCodeByName(name);
    // Both names are checked before anything is written. "None" passes, and binds the GUI key to
    // code 0.
    if (index < 0 || code == kNoKey)
        return;
    s_guiKeys[index] = code;
}

void resetGuiKeys() {
    for (int i = 0; i < kGuiKeyCount; ++i)
        s_guiKeys[i] = kDefaultGuiKeys[i].code;
}

void loadGuiKeyBindings() {
    // Only overwrites: a key whose setting is missing or unknown keeps its present binding, which
    // after an earlier setGuiKey() need not be the default.
    for (const GuiKeyEntry& entry : kDefaultGuiKeys) {
        NarrowString value;
        if (readSetting(NarrowString("gui_key_") + entry.name, value))
            setGuiKeyByName(entry.name, value);
    }
}

KeyCode flipDirectionKey(KeyCode code) {
    if (!testScreenFlags(kFlipScreen))
        return code;
    // The first four GuiKey values are the directions, and they are compared by their current
    // bindings. With the defaults, Up (8) matches at i = 0, kFlipSwap[0] is 1, and the result is
    // Down (9).
    for (int i = 0; i < 4; ++i)
        if (code == s_guiKeys[i])
            return s_guiKeys[kFlipSwap[i]];
    return code;
}

NarrowString buttonKeySettingName(const Widget& widget) {
    std::vector<const Widget*> chain;
    for (const Widget* w = &widget; w; w = w->parent())
        chain.push_back(w);
    NarrowString name = "ButtonKey";
    // The chain was gathered from the widget outwards, so it is walked backwards to put the
    // outermost name first. A button "End" in "Volume" in "Options" gives
    // "ButtonKey.Options.Volume.End".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        name += "." + (*it)->name();
    return name;
}

// The setting name is built from the parents, so the widget must already be attached to all of
// them, and named, when this is called.
KeyCode bindButtonKey(const Widget& widget) {
    NarrowString value;
    if (!readSetting(buttonKeySettingName(widget), value))
        return kNoKey;
    return keyCodeByName(value);
}
