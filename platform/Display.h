// The simulated screen: its portrait size and its 16-bit 5-6-5 display memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DisplayMemory {
    int width = 240;
    int height = 320;
    std::vector<std::uint16_t> pixels; // width x height, top row first
};

// Sets the screen size (the host's --screen option); clears the display memory.
void setScreenSize(int width, int height);
DisplayMemory& displayMemory();

// Tells the backend that the display memory changed and should be shown.
void presentDisplay();
// How many times the display was presented (tests; frame dumps).
int presentCount();

// Saves every presented frame as DIR/frame-NNNNN.png (the landscape picture); empty: none.
void setFrameFolder(const std::string& folder);

} // namespace platform
