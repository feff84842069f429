// A small program written like the game's window code, for the window-layer tests.
#pragma once

#include <vector>

#include "platform/Window.h"

namespace testwin {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD tick;
};

constexpr const char16_t* kClassName = u"OrvaneTestWindow";
constexpr UINT kTimerPeriod = 166;

// Every message that reached the window procedure, in order.
std::vector<Received>& received();
std::vector<Received> receivedOf(UINT message);

// Registers the class, creates the full-screen window (WS_VISIBLE at 0, 0, with the device
// size) and starts timer 1 of 166 ms, as the game's start-up does. Returns the window.
HWND createMainWindow();

} // namespace testwin
