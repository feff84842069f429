// Small helpers for graphics tests: soft surfaces, pixel access, a renderer installed for one test.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"

// The bytes of a plain S16 file of w x h pixels, all of one 5-6-5 colour.
inline std::string solidS16File(int w, int h, std::uint16_t pixel) {
    std::vector<std::uint16_t> words = {std::uint16_t(w), std::uint16_t(h), 0, 0,
                                        std::uint16_t(w), std::uint16_t(h), 0};
    for (int r = 0; r < h; ++r) {
        words.push_back(std::uint16_t(((w - 1) << 4) | 4)); // a run of w pixels
        words.push_back(pixel);
        words.push_back(0x0000); // end of row
    }
    words.push_back(0x0010);
    std::string bytes("S16\0", 4);
    for (std::uint16_t word : words) {
        bytes += char(word & 0xFF);
        bytes += char(word >> 8);
    }
    return bytes;
}

inline CountedRef<ISurfaceSoft> makeSoftSurface(int w, int h, int bitsPerPixel) {
    CountedRef<ISurfaceSoft> s(new ISurfaceSoft);
    s->setFormat({w, h}, bitsPerPixel);
    return s;
}

// The pixel value at (x, y): a 16-bit word, or 24/32-bit bytes packed little-endian.
inline DWORD pixelAt(const ISurface& s, int x, int y) {
    SurfaceDescriptor d = s.describe();
    DWORD v = 0;
    std::memcpy(&v, d.pixel(x, y), d.bytesPerPixel);
    return v;
}

inline void setPixelAt(const ISurface& s, int x, int y, DWORD v) {
    SurfaceDescriptor d = s.describe();
    std::memcpy(d.pixel(x, y), &v, d.bytesPerPixel);
}

inline void fillSurface(const ISurface& s, DWORD v) {
    Size size = s.getSize();
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x)
            setPixelAt(s, x, y, v);
}

// An offscreen renderer that is the current one for the life of the object.
struct TestScreen {
    TestScreen(int w, int h, int bitsPerPixel)
        : renderer(std::make_unique<OffscreenRenderer>(Size{w, h}, bitsPerPixel)) {
        resetRotatedSpriteOrigin();
    }
    ~TestScreen() { resetRotatedSpriteOrigin(); }
    ISurfaceSoft& screen() const { return *renderer->screen(); }
    std::unique_ptr<OffscreenRenderer> renderer;
};
