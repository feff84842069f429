// The screen geometry globals and FlipScreen.
#include "engine/graphics/ScreenMode.h"

#include <cstring>

#include "engine/core/ResourceRegistry.h"

namespace {

// Keeps one set of screen settings for the whole program behind small get and set functions.
// flipPoint combines two of them, the size and the flag bits, so its result follows the latest
// setScreenMode and setScreenFlags calls.
struct ScreenMode {
    Size size{640, 480};
    int bitsPerPixel = 0;
    int flag = 0;
    HWND window = nullptr;
    DWORD flags = 0;
};

ScreenMode& screenMode() {
    // Built at the first call, so code that runs during static initialisation can use it too.
    static ScreenMode s_mode;
    return s_mode;
}

} // namespace

void setScreenMode(Size size, int bitsPerPixel, int flag) {
    screenMode().size = size;
    screenMode().bitsPerPixel = bitsPerPixel;
    screenMode().flag = flag;
}

Size configuredScreenSize() {
    return screenMode().size;
}

void setMainWindow(HWND window) {
    screenMode().window = window;
}

HWND mainWindow() {
    return screenMode().window;
}

bool testScreenFlags(DWORD mask) {
    return (screenMode().flags & mask) == mask;
}

void setScreenFlags(DWORD mask, bool on) {
    if (on)
        screenMode().flags |= mask;
    else
        screenMode().flags &= ~mask;
}

void applyFlipScreenSetting(const char* value) {
    if (value && std::strcmp(value, "ON") == 0)
        setScreenFlags(kFlipScreen, true);
}

void readFlipScreenSetting() {
    if (hasSetting("FlipScreen"))
        applyFlipScreenSetting(getSetting("FlipScreen", "").c_str());
}

Point flipPoint(Point p) {
    if (!testScreenFlags(kFlipScreen))
        return p;
    Size size = configuredScreenSize();
    // The - 1 keeps the point on the screen: at 240 x 320, (0, 0) becomes (239, 319), and turning
    // that again gives (0, 0).
    return {size.w - 1 - p.x, size.h - 1 - p.y};
}
