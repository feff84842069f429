// The game display interface over the simulated display memory.
#include "platform/Gapi.h"

#include "platform/Display.h"
#include "platform/WindowSystem.h"

namespace {

// Drawing is bracketed: GXBeginDraw needs an open display and sets drawing, and GXEndDraw needs
// drawing set and presents the display memory.
struct GapiState {
    bool displayOpen = false;
    bool inputOpen = false;
    bool drawing = false;
};

GapiState& gx() {
    static GapiState s;
    return s;
}

} // namespace

int GXOpenDisplay(HWND, DWORD) {
    gx().displayOpen = true;
    return 1;
}

int GXCloseDisplay() {
    gx().displayOpen = false;
    // Closing also ends a frame in progress, so a later GXEndDraw returns 0 and presents nothing.
    gx().drawing = false;
    return 1;
}

int GXOpenInput() {
    gx().inputOpen = true;
    return 1;
}

int GXCloseInput() {
    gx().inputOpen = false;
    return 1;
}

GXDisplayProperties GXGetDisplayProperties() {
    const platform::DisplayMemory& d = platform::displayMemory();
    GXDisplayProperties p{};
    p.cxWidth = static_cast<DWORD>(d.width);
    p.cyHeight = static_cast<DWORD>(d.height);
    p.cbxPitch = 2;
    // Rows are packed without padding at two bytes a pixel, so a width of 240 gives a pitch of
    // 480.
    p.cbyPitch = 2L * d.width;
    p.cBPP = 16;
    p.ffFormat = kfDirect | kfDirect565;
    return p;
}

GXKeyList GXGetDefaultKeys(int) {
    // The handheld's buttons: the direction pad and four application keys.
    return GXKeyList{0x26, 0x28, 0x25, 0x27, 0xC1, 0xC2, 0xC3, 0xC4};
}

void* GXBeginDraw() {
    if (!gx().displayOpen)
        return nullptr;
    gx().drawing = true;
    return platform::displayMemory().pixels.data();
}

int GXEndDraw() {
    if (!gx().drawing)
        return 0;
    // Cleared here so that a second GXEndDraw without a new GXBeginDraw returns 0.
    gx().drawing = false;
    platform::presentDisplay();
    return 1;
}

namespace platform {

void resetGapi() {
    gx() = GapiState{};
}

} // namespace platform
