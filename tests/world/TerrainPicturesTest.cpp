// The terrain of the default data set as the player sees it, saved as pictures under the build
// folder: each continent at 4 pixels a cell in its overview colours, every tile on one sheet, and a
// stretch of the first continent drawn cell by cell.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "platform/DeviceRoot.h"
#include "platform/Png.h"
#include "tests/graphics/SurfaceTestSupport.h"

namespace {

// Without the environment variable, the device folder and the pictures are looked for under the
// current directory.
std::string binaryDir() {
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    return binary ? binary : ".";
}

const char* const kContinents[] = {"Vaelmark", "Sorrowen", "Ithquar", "Durmholt"};

class TerrainPicturesTest : public testing::Test {
protected:
    // Saves the device root and the image extension before changing them, because both are global
    // and TearDown has to put them back. The source is added after the registry is reset, and the
    // configuration can be read only once that source is there.
    void SetUp() override {
        m_previousRoot = platform::deviceRoot();
        platform::setDeviceRoot(binaryDir() + "/device");
        m_extension = defaultImageExtension();
        setDefaultImageExtension(".s16");
        // Drops images cached by earlier tests, which may come from another root or have another
        // extension.
        clearImageCache();
        resetResourceRegistry();
        resourceRegistry().commonChain->add(makeRef<DirectorySource>(u"\\"));
        ReadBuffer config = readWholeStream(openResource("ov.ini"));
        m_root = makeRef<Dispatcher>();
        parseConfig(m_root.get(), config);
        TerrainTable::instance().load(m_root.get());
    }
    void TearDown() override {
        TerrainTable::instance().reset();
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(m_extension);
        platform::setDeviceRoot(m_previousRoot);
    }

    // Each call loads a fresh grid from the continent's own map file. The id is the file's name
    // without its extension.
    static CountedRef<MapGrid> continent(const char* id) {
        const NarrowString file = NarrowString("Terr\\") + id + ".ovmap";
        CountedRef<MapGrid> grid = makeRef<MapGrid>();
        grid->loadBlob(readWholeStream(openResource(file)), file);
        return grid;
    }
    static std::string picturePath(const std::string& name) { return binaryDir() + "/tests/world/" + name; }

    // The offscreen screen as a landscape RGB picture.
    static bool saveScreen(const TestScreen& screen, const std::string& path) {
        Size device = screen.screen().getSize();
        // The device is upright and the picture lies on its side, so width and height change
        // places.
        const int width = device.h, height = device.w;
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Turns the picture by a quarter: picture x runs up the device's rows and picture
                // y along its columns. On a 576 x 768 device, picture pixel (0, 0) is device pixel
                // (0, 767).
                DWORD p = pixelAt(screen.screen(), y, device.h - 1 - x);
                int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
                // Widens 5 bits to 8 by repeating the top bits below, so full intensity stays
                // full: 31 gives 248 | 7 = 255. Green does the same from 6 bits: 63 gives 252 | 3
                // = 255.
                rgb.push_back(std::uint8_t(r << 3 | r >> 2));
                rgb.push_back(std::uint8_t(g << 2 | g >> 4));
                rgb.push_back(std::uint8_t(b << 3 | b >> 2));
            }
        return platform::writePng(path, width, height, rgb);
    }

    CountedRef<Dispatcher> m_root;
    std::string m_previousRoot;
    NarrowString m_extension;
};

TEST_F(TerrainPicturesTest, EachContinentInItsOverviewColours) {
    for (const char* id : kContinents) {
        CountedRef<MapGrid> grid = continent(id);
        std::vector<std::uint8_t> rgb;
        int water = 0;
        for (int py = 0; py < 4 * kMapSide; ++py)
            for (int px = 0; px < 4 * kMapSide; ++px) {
                // Map y grows upwards and picture rows grow downwards, so the top four pixel rows
                // show map row kMapSide - 1. Dividing by 4 makes each cell a 4 x 4 block.
                const int kind = grid->cell({px / 4, kMapSide - 1 - py / 4}) & kCellKindMask;
                const DWORD color = TerrainTable::instance().kind(kind).color;
                // Adds 1 for each pixel of kind 0, so a cell counts 16 times; the check below only
                // needs the sum to be above zero.
                water += kind == 0;
                rgb.push_back(std::uint8_t(color >> 16));
                rgb.push_back(std::uint8_t(color >> 8));
                rgb.push_back(std::uint8_t(color));
            }
        EXPECT_GT(water, 0) << id;
        // The fixed 256 x 256 must match the 4 * kMapSide loops that filled the buffer, so it
        // holds only for a map side of 64.
        EXPECT_TRUE(platform::writePng(picturePath(NarrowString(id) + "-overview.png"), 256, 256, rgb)) << id;
    }
}

TEST_F(TerrainPicturesTest, EveryTileOnOneSheet) {
    // One family a row: water, grass and sites, the castle's lower row, mountains, forest, marsh.
    const std::vector<std::vector<int>> rows = {
        {0, 1, 57, 60, 59, 66, 64, 65, 63, 62, 58, 61, 56},
        {3, 14, 7, 9, 11, 13, 67, 68, 70, 71, 72, 73},
        {-1, -1, 8, 10, 12},
        {20, 21, 25, 26, 22, 2, 23, 24, 27, 28, 29, 30, 31},
        {32, 38, 34, 39, 33, 5, 35, 37, 40, 42, 41, 43, 36},
        {44, 49, 46, 51, 45, 50, 47, 48, 52, 54, 53, 55, 4},
    };
    // A slot is 52 pixels, a 48-pixel tile with a gap of 4. The size is given upright, 316 x 680
    // for six rows of up to thirteen tiles, and the saved picture is 680 x 316.
    TestScreen screen(6 * 52 + 4, 13 * 52 + 4, 16);
    int drawn = 0;
    for (int j = 0; j < int(rows.size()); ++j)
        for (int i = 0; i < int(rows[j].size()); ++i) {
            const int kind = rows[j][i];
            // -1 is an empty slot that pushes the castle's lower cells under its upper ones.
            if (kind < 0)
                continue;
            Point at{2 + 52 * i, 2 + 52 * j};
            // The castle's six cells sit without gaps, so that they show one castle.
            if (kind >= 7 && kind <= 12)
                at = {2 + 104 + 48 * (i - 2), 2 + 52 + 48 * (j - 1)};
            // A grid made for one tile: its cell (0, 0) takes the kind and is drawn at the slot.
            MapGrid cell;
            cell.setTerrain({0, 0}, kind);
            cell.drawCell({0, 0}, at);
            ++drawn;
        }
    // 13 + 12 + 3 + 13 + 13 + 13 tiles, the two empty slots not counted. Adding a tile to the rows
    // means changing this number.
    EXPECT_EQ(drawn, 67);
    EXPECT_TRUE(saveScreen(screen, picturePath("terrain-tiles.png")));
}

TEST_F(TerrainPicturesTest, AStretchOfTheFirstContinentCellByCell) {
    CountedRef<MapGrid> grid = continent("Vaelmark");
    // 16 x 12 cells from (6, 41) at the top left: the king's castle, the strait and the lands beyond.
    TestScreen screen(12 * 48, 16 * 48, 16);
    // The map row falls as the picture row grows, so the stretch covers x 6 to 21 and y from 41
    // down to 30.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 16; ++col)
            grid->drawCell({6 + col, 41 - row}, {48 * col, 48 * row});
    EXPECT_TRUE(saveScreen(screen, picturePath("vaelmark-cells.png")));
}

} // namespace
