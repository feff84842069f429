// Reading and writing 8-bit RGBA PNG pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pixels row by row, four bytes each: red, green, blue, alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// The largest picture the converter takes, in pixels (4096 x 4096): far above any screen picture, and
// small enough that no buffer size computed from it can wrap.
constexpr std::size_t kMaxPicturePixels = std::size_t(1) << 24;

// Any PNG the library reads, converted to RGBA; false with a message on failure (also for a picture of
// more than kMaxPicturePixels pixels).
bool readPng(const std::string& path, RgbaImage& image, std::string& error);
// Written to a temporary file beside the target, then renamed over it.
bool writePng(const std::string& path, const RgbaImage& image, std::string& error);
