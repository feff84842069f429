// The splash frame: its colours and lines, drawn once while the maps are made, then the pause.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ResourceRegistry.h"
#include "engine/core/ResourceSource.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "game/randommap/RandomMaps.h"
#include "game/randommap/SplashWidget.h"
#include "platform/DeviceRoot.h"
#include "platform/Time.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// Draws the splash widget on an offscreen screen and checks single pixels, then runs the whole
// generation and checks that it presents one frame and lets three seconds pass. The screen is
// portrait, 240 x 320, while the tests think in landscape, so pixels are read through logical(),
// and rowHas() searches a row for text with it. Device root, fonts and resources are global and
// are put back after each test.
constexpr DWORD kBlue = 0x0000C0;
constexpr DWORD kYellow = 0xFFFF00;
constexpr DWORD kWhite = 0xFFFFFF;

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved because the tests point the device root elsewhere.
        previousRoot = platform::deviceRoot();
        renderer = std::make_unique<OffscreenRenderer>(Size{240, 320}, 24);
    }
    void TearDown() override {
        platform::setDeviceRoot(previousRoot);
        renderer.reset();
        clearFontRegistry();
        resetResourceRegistry();
    }

    // The landscape pixel (x, y) of the portrait screen.
    DWORD logical(int x, int y) const { return pixelAt(*renderer->screen(), y, 319 - x); }

    // Only x from 20 to 299 is searched, which keeps the frame and the outer margins out of it.
    bool rowHas(int y, DWORD colour) const {
        for (int x = 20; x < 300; ++x)
            if (logical(x, y) == colour)
                return true;
        return false;
    }

    std::unique_ptr<OffscreenRenderer> renderer;
    std::string previousRoot;
};

} // namespace

TEST_F(SplashTest, BlueFieldInATwoPixelYellowFrame) {
    renderFrame(makeRef<SplashWidget>());
    // Opposite corners also prove the rotation: landscape (0, 0) is screen pixel (0, 319), and
    // (319, 239) is (239, 0).
    for (Point p : {Point{0, 0}, Point{1, 1}, Point{319, 239}, Point{318, 238}, Point{160, 0}, Point{0, 120}})
        EXPECT_EQ(logical(p.x, p.y), kYellow) << p.x << ", " << p.y;
    // (2, 2) and (317, 237) are the first pixels inside the frame, since 320 - 2 - 1 = 317 and 240
    // - 2 - 1 = 237.
    for (Point p : {Point{2, 2}, Point{317, 237}, Point{160, 200}})
        EXPECT_EQ(logical(p.x, p.y), kBlue) << p.x << ", " << p.y;
    EXPECT_EQ(renderer->presentCount(), 1);
}

TEST_F(SplashTest, TwoLinesInTheDefaultFont) {
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    ASSERT_TRUE(binary);
    platform::setDeviceRoot(std::string(binary) + "/device");
    resourceRegistry().commonChain->add(makeRef<DirectorySource>(u"\\"));
    registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
    loadFonts();
    const int height = defaultFont()->height();
    renderFrame(makeRef<SplashWidget>());
    // The first line starts at row 20 and the second ten rows below its end. With a height of 12
    // the text fills rows 20 to 31 and 42 to 53, and row 54 is clear.
    EXPECT_FALSE(rowHas(19, kWhite));
    bool first = false;
    bool second = false;
    // One white pixel anywhere in the band is enough, as a glyph need not touch each of its rows.
    for (int y = 20; y < 20 + height; ++y)
        first = first || rowHas(y, kWhite);
    for (int y = 20 + height; y < 30 + height; ++y)
        EXPECT_FALSE(rowHas(y, kWhite)) << y;
    for (int y = 30 + height; y < 30 + 2 * height; ++y)
        second = second || rowHas(y, kWhite);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(rowHas(30 + 2 * height, kWhite));
}

TEST_F(SplashTest, GenerationShowsOneFrameAndPausesWhateverTheOutcome) {
    for (bool folderExists : {true, false}) {
        testing_support::TempDeviceRoot root;
        // The file is there only to make the folder exist; without the folder, generation must
        // return false.
        if (folderExists)
            root.put("OVMRG/keep.txt", "");
        platform::resetClock();
        const DWORD before = GetTickCount();
        // The renderer serves both rounds, so the count is taken anew each time.
        const int frames = renderer->presentCount();
        RandomMapOptions options;
        options.seed = 42;
        EXPECT_EQ(generateRandomMaps(u"\\OVMRG", options), folderExists);
        // Exactly 3000 ms in both rounds, so a failed generation pauses just as long as a
        // successful one.
        EXPECT_EQ(GetTickCount() - before, 3000u);
        EXPECT_EQ(renderer->presentCount(), frames + 1);
        EXPECT_EQ(root.has("OVMRG/map.ini"), folderExists);
    }
    platform::resetClock();
}
