// The simulated screen's size and display memory.
#include "platform/Display.h"

#include <cstdio>

#include "platform/Backend.h"
#include "platform/Png.h"

namespace platform {
namespace {

// Keeps the one simulated screen, its present counter and the folder for frame dumps. Callers draw
// straight into displayMemory and then call presentDisplay. That counts the frame, tells the
// backend and, when a folder is set, saves the picture as a PNG.
struct Screen {
    DisplayMemory memory;
    int presents = 0;
    std::string frameFolder;
    Screen() { memory.pixels.assign(static_cast<size_t>(memory.width) * memory.height, 0); }
};

Screen& screen() {
    static Screen s;
    return s;
}

} // namespace

void setScreenSize(int width, int height) {
    // A side outside 1 to 4096 leaves the screen and its pixels as they were.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return;
    DisplayMemory& m = screen().memory;
    m.width = width;
    m.height = height;
    m.pixels.assign(static_cast<size_t>(width) * height, 0);
}

DisplayMemory& displayMemory() {
    return screen().memory;
}

void presentDisplay() {
    Screen& s = screen();
    s.presents++;
    backend().present();
    if (!s.frameFolder.empty()) {
        char name[32];
        // The counter has already been raised, so the first file is frame-00001.png.
        std::snprintf(name, sizeof(name), "/frame-%05d.png", s.presents);
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb = displayRgb(true, w, h);
        writePng(s.frameFolder + name, w, h, rgb);
    }
}

void setFrameFolder(const std::string& folder) {
    screen().frameFolder = folder;
}

int presentCount() {
    return screen().presents;
}

} // namespace platform
