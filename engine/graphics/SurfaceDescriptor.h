// SurfaceDescriptor: the one way drawing code reaches the pixels of a surface.
#pragma once

#include "platform/Types.h"

struct SurfaceDescriptor {
    // First byte of the TOP row, whatever the physical row order.
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    // Signed byte distance from one row to the row below it (negative for bottom-up bitmaps).
    int pitch = 0;
    int bytesPerPixel = 0;

    // Only for coordinates inside the surface.
    BYTE* pixel(int x, int y) const { return bits + static_cast<long>(y) * pitch + x * bytesPerPixel; }
};

// (bits per pixel + 7) / 8: 2 for 15 and 16 bits, 3 for 24, 4 for 32.
constexpr int bytesPerPixelOf(int bitsPerPixel) {
    return (bitsPerPixel + 7) / 8;
}
