// The headless device: no window; tests and scripts give input, move virtual time and read the display.
#pragma once

#include <functional>
#include <string>

#include "platform/Display.h"
#include "platform/Types.h"

namespace platform::headless {

enum class Coords { Portrait, Landscape };

// A fresh device: no windows, classes, messages, timers, dialogs or queued answers; virtual time
// at 0; a 240 x 320 screen (or the given size); the headless backend.
void reset(int screenWidth = 240, int screenHeight = 320);

// Stylus input. Landscape points are points of the picture as the device is held
// (the top-left of the picture is the portrait point (0, height - 1)).
void stylusDown(int x, int y, Coords coords = Coords::Portrait);
void stylusMove(int x, int y, Coords coords = Coords::Portrait);
void stylusUp(int x, int y, Coords coords = Coords::Portrait);
void tap(int x, int y, Coords coords = Coords::Portrait);

enum class KeyKind { Normal, System };
void keyDown(UINT virtualKey, KeyKind kind = KeyKind::Normal);
void keyUp(UINT virtualKey, KeyKind kind = KeyKind::Normal);
void pressKey(UINT virtualKey); // down and up
void typeText(const std::u16string& text);
// The host window gained or lost the focus.
void setHostFocus(bool focused);

// Dispatches (with translation) everything the queue holds and the timers that are due now,
// until nothing is left; returns how many messages were dispatched.
int runUntilIdle();
// Moves virtual time forward, stopping at every timer on the way to deliver it and run the loop.
void advanceTicks(DWORD milliseconds);

// Asked for input whenever a program's own loop waits on an empty queue; returns false when it
// has nothing more (the program then gets WM_QUIT). Scripts install one.
void setIdleHandler(std::function<bool()> handler);

// A script run (runScriptText, runScriptFile): a message box with no queued answer then waits for the
// script's "answer" instead of taking its first button at once.
void setScriptRun(bool on);
bool scriptRun();
// What a message box that waits in a script run does for its next input: a scheduled advance passes
// at once (the program stands still behind the box: its timers come due once the box is answered),
// else the idle handler's next command runs. Stylus and key input posted meanwhile goes to the box,
// which takes none of it. False when the idle handler has no more.
bool waitInMessageBox();

// Makes GetMessage move time forward to `milliseconds` from now, timer by timer, before it asks
// the idle handler again (the script's "ticks").
void scheduleAdvance(DWORD milliseconds);

// How often a window was brought to the front (also at the request of a second start).
int raiseCount(HWND window);

const DisplayMemory& display();
// The display as the device is held (landscape), as an 8-bit RGB PNG; false on failure.
bool saveDisplayPng(const std::string& path);
bool savePortraitPng(const std::string& path);

} // namespace platform::headless
