// Previews of generated continents: every cell drawn with its terrain picture, shrunk to 16 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tools/s16/PngFile.h"

constexpr int kPreviewCellPixels = 16;

// The "Terr\NNN" pictures of the current device root, shrunk to a cell of the preview on first use.
class TerrainPictures {
public:
    // The picture of terrain `kind`, or null with `error` set when it is missing or not 48 x 48.
    const RgbaImage* cell(int kind, std::string& error);

private:
    std::map<int, RgbaImage> m_cells;
};

// A ".ovmap" image (byte r x 64 + x, the top row first) drawn at 16 pixels a cell. False with
// `error` set when a cell's picture is missing.
bool drawTerrainPreview(const std::array<std::uint8_t, 4096>& map, TerrainPictures& pictures,
                        RgbaImage& preview, std::string& error);
