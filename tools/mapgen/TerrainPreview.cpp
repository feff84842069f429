// Terrain pictures read from the device root's loose files and averaged down three to one.
#include "tools/mapgen/TerrainPreview.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Strings.h"
#include "platform/DeviceRoot.h"
#include "tools/s16/S16Convert.h"

namespace {

// Draws a 64 x 64 map as a 1024 x 1024 image by copying one small picture per cell.
// TerrainPictures decodes and shrinks a kind's 48-pixel picture the first time it is asked for and
// keeps it by kind number alone. One object can therefore serve several previews, but only while
// the device root stays the same. A failed load is not remembered and is tried again on the next
// request.
constexpr int kTilePixels = 48;
constexpr int kShrink = kTilePixels / kPreviewCellPixels;

bool readHostFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Each preview pixel is the mean of a 3 x 3 block of the tile.
RgbaImage shrink(const RgbaImage& tile) {
    RgbaImage cell;
    cell.width = kPreviewCellPixels;
    cell.height = kPreviewCellPixels;
    cell.pixels.assign(kPreviewCellPixels * kPreviewCellPixels * 4, 0);
    for (int y = 0; y < kPreviewCellPixels; ++y)
        for (int x = 0; x < kPreviewCellPixels; ++x)
            for (int c = 0; c < 4; ++c) {
                // Nine bytes add up to as much as 2295, so the sum needs an int. The division
                // rounds down, and alpha is averaged like the colours. Preview column 5 covers
                // tile columns 15 to 17.
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += tile.at(x * kShrink + dx, y * kShrink + dy)[c];
                cell.at(x, y)[c] = static_cast<std::uint8_t>(sum / (kShrink * kShrink));
            }
    return cell;
}

} // namespace

// The pointer stays valid while further kinds are loaded, because a std::map does not move its
// elements.
const RgbaImage* TerrainPictures::cell(int kind, std::string& error) {
    if (auto found = m_cells.find(kind); found != m_cells.end())
        return &found->second;
    const NarrowString name = formatString("Terr\\%03d", kind);
    std::optional<std::string> host = platform::hostPathOf(toWide(name + ".s16"));
    std::vector<std::uint8_t> bytes;
    if (!host || !readHostFile(*host, bytes)) {
        error = "no picture " + name;
        return nullptr;
    }
    RgbaImage tile = decodeS16(bytes, name);
    // This must precede shrink(), which reads a full 48 x 48 tile without checking.
    if (tile.width != kTilePixels || tile.height != kTilePixels) {
        error = formatString("%s is %d x %d pixels, not 48 x 48", name.c_str(), tile.width, tile.height);
        return nullptr;
    }
    return &m_cells.emplace(kind, shrink(tile)).first->second;
}

// On failure the preview is left partly drawn, with the cells before the failing one in place.
bool drawTerrainPreview(const std::array<std::uint8_t, 4096>& map, TerrainPictures& pictures,
                        RgbaImage& preview, std::string& error) {
    constexpr int kSide = 64 * kPreviewCellPixels;
    preview.width = kSide;
    preview.height = kSide;
    preview.pixels.assign(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x) {
            // Bit 7 marks unexplored cells; the picture is the kind's.
            const RgbaImage* cell = pictures.cell(map[static_cast<std::size_t>(row * 64 + x)] & 0x7F, error);
            if (!cell)
                return false;
            // Copies the cell line by line, 16 pixels of 4 bytes each. Map cell (2, 1) starts at
            // preview pixel (32, 16).
            for (int y = 0; y < kPreviewCellPixels; ++y)
                std::copy_n(cell->at(0, y), kPreviewCellPixels * 4,
                            preview.at(x * kPreviewCellPixels, row * kPreviewCellPixels + y));
        }
    return true;
}
