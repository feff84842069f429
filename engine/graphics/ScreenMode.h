// The screen geometry every drawing path shares: configured device size, main window, FlipScreen.
#pragma once

#include "engine/core/Geometry.h"
#include "platform/Types.h"

// The screen flag that turns the whole picture (and the stylus) by 180 degrees.
constexpr DWORD kFlipScreen = 1;

// The device's portrait size (640 x 480 until start-up sets it), depth and mode flag.
void setScreenMode(Size size, int bitsPerPixel, int flag);
Size configuredScreenSize();

void setMainWindow(HWND window);
HWND mainWindow();

// True when every bit of `mask` is set.
bool testScreenFlags(DWORD mask);
void setScreenFlags(DWORD mask, bool on);
// Sets FlipScreen when the setting's value is exactly "ON"; never clears it.
void applyFlipScreenSetting(const char* value);
// The same from the settings table's "FlipScreen"; a missing key stays missing (no default is stored).
void readFlipScreenSetting();

// A device stylus point turned by 180 degrees while FlipScreen is set.
Point flipPoint(Point p);
