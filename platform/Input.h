// Host input turned into the handheld's messages: stylus, keys, characters and activation.
#pragma once

#include <string>

#include "platform/Types.h"

namespace platform {

// A stylus message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, ...) at a portrait screen point.
// It goes to the dialog that runs, else to the window under the point (or the one that took
// the press), in that window's coordinates.
void postStylus(UINT message, int x, int y, WPARAM keys);

// A point of the landscape picture (as the device is held) as a portrait screen point.
void landscapeToPortrait(int lx, int ly, int& x, int& y);

// WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP of a virtual key, to the focused window.
void postKey(UINT message, UINT virtualKey);
// WM_CHAR of each UTF-16 unit, to the focused window.
void postText(const std::u16string& text);
// WM_ACTIVATE to the front window: the host window gained or lost the focus.
void postActivation(bool active);

} // namespace platform
