// Writes RGB pictures as PNG files (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `rgb` holds width x height pixels of three bytes, top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

// The display memory as RGB: portrait as stored, or turned into the landscape picture.
std::vector<std::uint8_t> displayRgb(bool landscape, int& width, int& height);

} // namespace platform
