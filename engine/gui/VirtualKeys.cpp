// The virtual-key map: 89 virtual keys with an engine key; every other key has none.
#include "engine/gui/VirtualKeys.h"

#include <map>

#include "platform/Messages.h"

namespace {

using VirtualKeyMap = std::map<UINT, KeyCode>;

constexpr struct {
    UINT virtualKey;
    KeyCode code;
} kNamedKeys[] = {
    {VK_BACK, 4},    {VK_TAB, 44},      {VK_RETURN, 2},     {VK_SHIFT, 69},     {VK_CONTROL, 81},
    {VK_MENU, 83},   {VK_PAUSE, 5},     {VK_CAPITAL, 57},   {VK_ESCAPE, 1},     {VK_SPACE, 3},
    {VK_PRIOR, 12},  {VK_NEXT, 13},     {VK_END, 15},       {VK_HOME, 14},      {VK_LEFT, 10},
    {VK_UP, 8},      {VK_RIGHT, 11},    {VK_DOWN, 9},       {VK_SNAPSHOT, 6},   {VK_INSERT, 16},
    {VK_DELETE, 17}, {VK_LWIN, 82},     {VK_RWIN, 85},      {VK_APPS, 86},      {VK_MULTIPLY, 90},
    {VK_ADD, 92},    {VK_SUBTRACT, 91}, {VK_DIVIDE, 89},    {VK_NUMLOCK, 88},   {VK_SCROLL, 7},
    {VK_OEM_1, 67},  {VK_OEM_PLUS, 42}, {VK_OEM_COMMA, 77}, {VK_OEM_MINUS, 41}, {VK_OEM_PERIOD, 78},
    {VK_OEM_2, 79},  {VK_OEM_3, 30},    {VK_OEM_4, 55},     {VK_OEM_5, 43},     {VK_OEM_6, 56},
    {VK_OEM_7, 68},
};

VirtualKeyMap buildVirtualKeyMap() {
    VirtualKeyMap map;
    for (const auto& entry : kNamedKeys)
        map[entry.virtualKey] = entry.code;
    // Digit keys 1..9 are "1".."9"; 0 comes after them in the key table.
    for (UINT digit = '1'; digit <= '9'; ++digit)
        map[digit] = static_cast<KeyCode>(31 + (digit - '1'));
    map['0'] = 40;
    // Letter keys carry the code of the same letter's name.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        map[static_cast<UINT>(letter)] = keyCodeByName(NarrowString(1, letter));
    for (UINT f = 0; f < 12; ++f)
        map[VK_F1 + f] = static_cast<KeyCode>(18 + f);
    return map;
}

} // namespace

KeyCode translateVirtualKey(UINT virtualKey) {
    static const VirtualKeyMap s_map = buildVirtualKeyMap();
    auto it = s_map.find(virtualKey);
    return it == s_map.end() ? kNoKey : it->second;
}
