// Screen geometry, FlipScreen, and the frame sequence of renderFrame and renderIfRequested.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SurfaceTestSupport.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ScreenMode.h"

namespace {

// Keeps the configured size and puts it back on leaving the test, also when a failed assertion
// returns early. Only the size is remembered: depth and flags go back to fixed values, 16 bits
// with the flip and redraw flags clear.
struct ScreenModeGuard {
    ScreenModeGuard() : size(configuredScreenSize()) {}
    ~ScreenModeGuard() {
        setScreenMode(size, 16, 0);
        setScreenFlags(kFlipScreen, false);
        setRedrawFlag(false);
    }
    Size size;
};

TEST(ScreenMode, FlipPointTurnsOnlyWithTheFlag) {
    ScreenModeGuard guard;
    setScreenMode({240, 320}, 16, 0);
    EXPECT_EQ(flipPoint({0, 0}), (Point{0, 0}));
    setScreenFlags(kFlipScreen, true);
    EXPECT_TRUE(testScreenFlags(kFlipScreen));
    // The turn is (width - 1 - x, height - 1 - y), in device coordinates: (10, 20) on 240 x 320
    // becomes (229, 299).
    EXPECT_EQ(flipPoint({0, 0}), (Point{239, 319}));
    EXPECT_EQ(flipPoint({10, 20}), (Point{229, 299}));
    setScreenFlags(kFlipScreen, false);
    EXPECT_FALSE(testScreenFlags(kFlipScreen));
    // The test asks whether all the given bits are set, so an empty mask is true whatever the
    // flags are.
    EXPECT_TRUE(testScreenFlags(0));
}

TEST(ScreenMode, FlipScreenSettingMustBeExactlyOn) {
    ScreenModeGuard guard;
    // The comparison is exact: case, a trailing space or an empty value each leave the flag clear,
    // and so does a null pointer.
    for (const char* value : {"on", "On", "ON ", "", "1"}) {
        applyFlipScreenSetting(value);
        EXPECT_FALSE(testScreenFlags(kFlipScreen)) << value;
    }
    applyFlipScreenSetting(nullptr);
    EXPECT_FALSE(testScreenFlags(kFlipScreen));
    applyFlipScreenSetting("ON");
    EXPECT_TRUE(testScreenFlags(kFlipScreen));
    // The flag is set just before, so this shows that "OFF" is ignored. Clearing it takes
    // setScreenFlags.
    applyFlipScreenSetting("OFF");
    EXPECT_TRUE(testScreenFlags(kFlipScreen)) << "the setting never clears the flag";
}

TEST(ScreenMode, ReadsTheFlipScreenSettingWithoutStoringADefault) {
    ScreenModeGuard guard;
    resetResourceRegistry();
    readFlipScreenSetting();
    EXPECT_FALSE(testScreenFlags(kFlipScreen));
    // Reading an absent setting must not create it in the registry.
    EXPECT_FALSE(hasSetting("FlipScreen"));
    setSetting("FlipScreen", "on");
    readFlipScreenSetting();
    EXPECT_FALSE(testScreenFlags(kFlipScreen));
    setSetting("FlipScreen", "ON");
    readFlipScreenSetting();
    EXPECT_TRUE(testScreenFlags(kFlipScreen));
    // Removes the stored "ON", which a later read of the setting would otherwise pick up.
    resetResourceRegistry();
}

TEST(ScreenMode, MainWindowIsKept) {
    HWND before = mainWindow();
    // The value is only stored and compared, never used as a window, and the previous handle is
    // put back at the end.
    HWND window = reinterpret_cast<HWND>(0x1234);
    setMainWindow(window);
    EXPECT_EQ(mainWindow(), window);
    setMainWindow(before);
}

// A renderer that logs the frame sequence.
class LoggingRenderer : public OffscreenRenderer {
public:
    // The begin, end and present overrides only log, while the surface and painter overrides log
    // and then call the base class, so drawing still reaches real pixels that a test can read.
    LoggingRenderer() : OffscreenRenderer({240, 320}, 16) {}
    void beginFrame() override { log.push_back("begin"); }
    void endFrame() override { log.push_back("end"); }
    void present() override { log.push_back("present"); }
    CountedRef<ISurface> getScreenSurface() override {
        log.push_back("surface");
        return OffscreenRenderer::getScreenSurface();
    }
    CountedRef<Painter> createPainter(const CountedRef<ISurface>& surface) override {
        log.push_back("painter");
        return OffscreenRenderer::createPainter(surface);
    }
    std::vector<std::string> log;
};

// Draws one pixel at logical (0, 0) and records whether a painter was there.
class Dot : public Drawable {
public:
    // Writes into the renderer's own log, so drawing appears in order among the renderer's steps.
    // The log is held by reference and must outlive this object.
    explicit Dot(std::vector<std::string>& log) : m_log(log) {}
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        m_log.push_back(painter ? "draw" : "draw without painter");
        painter->setColor(0xFFFFFFFF);
        painter->putPixel({0, 0});
        if (requestWhileDrawing)
            setRedrawFlag(true);
    }
    bool requestWhileDrawing = false;

private:
    std::vector<std::string>& m_log;
};

TEST(RenderFrame, RunsTheSequenceAndReleasesThePainter) {
    LoggingRenderer renderer;
    CountedRef<Dot> root(new Dot(renderer.log));
    EXPECT_FALSE(currentPainter());
    renderFrame(root);
    // The painter exists before the root is drawn, and the frame is ended before it is presented.
    EXPECT_EQ(renderer.log,
              (std::vector<std::string>{"begin", "surface", "painter", "draw", "end", "present"}));
    EXPECT_FALSE(currentPainter()) << "the painter is valid only while a frame is drawn";
    // A count of 1 is the test's own reference; a higher one would mean that renderFrame kept the
    // root alive.
    EXPECT_EQ(root->refCount(), 1) << "the root reference is released";
    EXPECT_EQ(renderer.screen()->refCount(), 1) << "the surface reference is released";
    // Logical (0, 0) of a 240 x 320 device is device row 319, column 0.
    EXPECT_EQ(pixelAt(*renderer.screen(), 0, 319), 0xFFFFu);
    EXPECT_EQ(renderer.getScreenSize(), (Size{320, 240}));
}

TEST(RenderFrame, RenderIfRequestedDrawsOneFrameAndClearsTheFlag) {
    ScreenModeGuard guard;
    LoggingRenderer renderer;
    CountedRef<Dot> root(new Dot(renderer.log));
    renderIfRequested(root);
    EXPECT_TRUE(renderer.log.empty());
    setRedrawFlag(true);
    // The request is a flag and not a counter, so two requests before a frame still give one
    // present, and the second renderIfRequested finds nothing to do.
    setRedrawFlag(true);
    renderIfRequested(root);
    renderIfRequested(root);
    EXPECT_EQ(std::count(renderer.log.begin(), renderer.log.end(), "present"), 1);
    // A request made while the frame is drawn does not cause another one.
    root->requestWhileDrawing = true;
    // The flag is cleared after drawing, so a request made inside draw() is dropped with it. Code
    // that wants another frame must ask once the current one is finished.
    setRedrawFlag(true);
    renderIfRequested(root);
    EXPECT_FALSE(redrawFlag());
    EXPECT_EQ(std::count(renderer.log.begin(), renderer.log.end(), "present"), 2);
}

TEST(Renderer, ConstructionMakesItCurrent) {
    // Relies on no other renderer being alive: the constructor registers the object as current,
    // and its destruction leaves none.
    EXPECT_EQ(currentRenderer(), nullptr);
    {
        OffscreenRenderer renderer({8, 8}, 16);
        EXPECT_EQ(currentRenderer(), &renderer);
        EXPECT_EQ(renderer.createSurface({3, 2}, 0)->getBitsPerPixel(), 16);
        EXPECT_EQ(renderer.createSurface({3, 2}, 24)->getBitsPerPixel(), 24);
    }
    EXPECT_EQ(currentRenderer(), nullptr);
}

} // namespace
