// The conversions: the engine's encoder and blitters, with the turn between landscape and device grids.
#include "tools/s16/S16Convert.h"

#include <algorithm>

#include "engine/core/FatalError.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RleSprite.h"

namespace {

// A landscape picture W x H is stored H wide and W high: logical (x, y) is stored column y, row W - 1 - x.
CountedRef<ISurfaceSoft> toDeviceSurface(const RgbaImage& image, int kind) {
    int bits = kind == kSpriteAlpha ? 32 : 24;
    CountedRef<ISurfaceSoft> surface = ISurfaceSoft::create({image.height, image.width}, bits);
    SurfaceDescriptor d = surface->describe();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* rgba = image.at(x, y);
            BYTE* out = d.pixel(y, image.width - 1 - x);
            // Screen pixels have no alpha of their own: what is (nearly) transparent becomes black,
            // the format's transparent colour.
            bool hidden = kind == kSpriteScreen && rgba[3] < 16;
            out[0] = hidden ? 0 : rgba[2];
            out[1] = hidden ? 0 : rgba[1];
            out[2] = hidden ? 0 : rgba[0];
            if (bits == 32)
                out[3] = rgba[3];
        }
    }
    return surface;
}

// Draws the sprite at the device origin onto a 24-bit screen of its own size filled with `background`.
std::vector<BYTE> drawOn(RleSprite& sprite, Size size, BYTE background) {
    OffscreenRenderer renderer(size, 24);
    SurfaceDescriptor d = renderer.screen()->describe();
    std::fill_n(d.bits, static_cast<std::size_t>(size.w) * size.h * 3, background);
    sprite.draw({0, 0}, kDrawNormal);
    return std::vector<BYTE>(d.bits, d.bits + static_cast<std::size_t>(size.w) * size.h * 3);
}

// The nibble C whose blend over black at alpha a (a multiple of 17, above 0) gave `value`.
int translucentNibble(int value, int alpha) {
    for (int c = 0; c < 16; ++c) {
        if (c * 17 * alpha / 255 == value)
            return c;
    }
    return 0;
}

} // namespace

std::vector<std::uint8_t> encodeS16(const RgbaImage& image, int kind) {
    CountedRef<ISurfaceSoft> surface = toDeviceSurface(image, kind);
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*surface, kind);
    return sprite->fileBytes();
}

RgbaImage decodeS16(const std::vector<std::uint8_t>& file, const std::string& name) {
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->loadBytes(file.data(), file.size(), name);
    Size size = sprite->getSize();
    // The header's size is the file's word: a picture the converter would not take is refused before
    // anything is allocated for it.
    if (std::size_t(size.w) * std::size_t(size.h) > kMaxPicturePixels)
        fatalError("Picture too large in %s: %d x %d pixels", name.c_str(), size.w, size.h);
    RgbaImage image;
    image.width = size.h;
    image.height = size.w;
    image.pixels.assign(static_cast<std::size_t>(size.w) * size.h * 4, 0);
    if (size.w == 0 || size.h == 0)
        return image;
    // Over black and over white: a pixel blended at alpha a differs by exactly 255 - a between the two.
    std::vector<BYTE> black = drawOn(*sprite, size, 0);
    std::vector<BYTE> white = drawOn(*sprite, size, 255);
    bool screen = sprite->kindWord() == kSpriteScreen;
    for (int row = 0; row < size.h; ++row) {
        for (int column = 0; column < size.w; ++column) {
            std::size_t i = (static_cast<std::size_t>(row) * size.w + column) * 3;
            std::uint8_t* out = image.at(size.h - 1 - row, column);
            const BYTE* b = &black[i];
            int alpha = 255 - (white[i] - b[0]);
            if (screen)
                alpha = (b[0] | b[1] | b[2]) ? 255 : 0;
            out[3] = static_cast<std::uint8_t>(alpha);
            for (int c = 0; c < 3; ++c) {
                int value = b[c];
                if (alpha > 0 && alpha < 255)
                    value = translucentNibble(value, alpha) * 17;
                else if (alpha == 0)
                    value = 0;
                out[2 - c] = static_cast<std::uint8_t>(value);
            }
        }
    }
    return image;
}
