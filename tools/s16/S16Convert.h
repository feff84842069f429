// Converting landscape RGBA pictures to S16 sprites in device orientation and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/s16/PngFile.h"

// The S16 file bytes of a picture seen on screen as `image`, encoded as kSpritePlain, kSpriteAlpha or
// kSpriteScreen.
std::vector<std::uint8_t> encodeS16(const RgbaImage& image, int kind);

// The picture an S16 file shows, decoded through the engine's blitters and turned back into landscape:
// opaque pixels opaque, translucent ones with their alpha, skipped ones transparent, screen ones
// opaque. A damaged file, or one larger than kMaxPicturePixels, ends in the engine's fatal error naming it.
RgbaImage decodeS16(const std::vector<std::uint8_t>& file, const std::string& name);
