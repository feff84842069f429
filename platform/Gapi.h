// The game display interface: direct access to the display memory of the handheld.
#pragma once

#include "platform/Types.h"

struct GXDisplayProperties {
    DWORD cxWidth;
    DWORD cyHeight;
    long cbxPitch; // bytes from one pixel to the next in a row
    long cbyPitch; // bytes from one row to the next
    long cBPP;
    DWORD ffFormat;
};

struct GXKeyList {
    short vkUp;
    short vkDown;
    short vkLeft;
    short vkRight;
    short vkA;
    short vkB;
    short vkC;
    short vkStart;
};

constexpr DWORD GX_FULLSCREEN = 0x01;
constexpr DWORD GX_NORMALKEYS = 0x02;

constexpr DWORD kfLandscape = 0x8;
constexpr DWORD kfPalette = 0x10;
constexpr DWORD kfDirect = 0x20;
constexpr DWORD kfDirect555 = 0x40;
constexpr DWORD kfDirect565 = 0x80;
constexpr DWORD kfDirect888 = 0x100;
constexpr DWORD kfDirect444 = 0x200;
constexpr DWORD kfDirectInverted = 0x400;

// Open and close may be repeated; a close without an open is harmless.
int GXOpenDisplay(HWND window, DWORD flags);
int GXCloseDisplay();
int GXOpenInput();
int GXCloseInput();
GXDisplayProperties GXGetDisplayProperties();
GXKeyList GXGetDefaultKeys(int options);
// The display memory (top row first, cbyPitch bytes a row), or null while the display is closed.
void* GXBeginDraw();
// Presents the display memory.
int GXEndDraw();
