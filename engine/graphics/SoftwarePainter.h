// The unrotated painters for 15-bit (1-5-5-5), 16-bit (5-6-5) and 24-bit (blue, green, red) surfaces.
#pragma once

#include "engine/graphics/Painter.h"

class SoftwarePainter15 : public Painter {
public:
    // 1-5-5-5 with the top bit always set.
    DWORD toNative(DWORD argb) const override;
    DWORD fromNative(DWORD native) const override;
    int bitsPerPixel() const override { return 15; }
    void fillSpan(BYTE* address, DWORD native, int count) override;
};

class SoftwarePainter16 : public Painter {
public:
    DWORD toNative(DWORD argb) const override;
    DWORD fromNative(DWORD native) const override;
    int bitsPerPixel() const override { return 16; }
    void fillSpan(BYTE* address, DWORD native, int count) override;
};

class SoftwarePainter24 : public Painter {
public:
    // The native value is the ARGB word; a pixel is its three low bytes, blue first.
    DWORD toNative(DWORD argb) const override { return argb; }
    DWORD fromNative(DWORD native) const override { return native; }
    int bitsPerPixel() const override { return 24; }
    void fillSpan(BYTE* address, DWORD native, int count) override;
};
