// The simulated screen's size and display memory.
#include "platform/Display.h"

#include "platform/Backend.h"

namespace platform {
namespace {

struct Screen {
    DisplayMemory memory;
    int presents = 0;
    Screen() { memory.pixels.assign(static_cast<size_t>(memory.width) * memory.height, 0); }
};

Screen& screen() {
    static Screen s;
    return s;
}

} // namespace

void setScreenSize(int width, int height) {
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
    screen().presents++;
    backend().present();
}

int presentCount() {
    return screen().presents;
}

} // namespace platform
