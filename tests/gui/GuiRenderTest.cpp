// A tiny screen on the headless device: window messages in, frames out through both renderers.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/RendererGDI.h"
#include "engine/graphics/RendererPDA.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "engine/gui/Form.h"
#include "platform/Display.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/gui/GuiAppSupport.h"

namespace {

// Fills its bounds; turns to the Select colour while the pen is down on it.
class TapSwatch : public Widget {
public:
    explicit TapSwatch(Rect bounds) { setBounds(bounds); }
    // At rest the fill uses the Pressed colour slot and only a held pen selects the Select slot,
    // so the tests look for yellow first and white during the tap.
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(color(m_pressed ? kColorSelect : kColorPressed));
        painter->fillRect(bounds());
    }
    bool onStylus(const StylusEvent& e) override {
        // The position is worked out before the branches because a release clears the pressed
        // state wherever it lands, while the return value still says whether the event was on the
        // swatch.
        bool inside = hitTest({e.x, e.y});
        if (e.type == kStylusDown && inside)
            m_pressed = true;
        else if (e.type == kStylusUp)
            m_pressed = false;
        else
            return false;
        // Only a press inside or a release gets this far, so other stylus events ask for no frame.
        requestRedraw();
        return inside;
    }

private:
    bool m_pressed = false;
};

class GuiRenderTest : public GuiAppTest {
protected:
    void SetUp() override {
        GuiAppTest::SetUp();
        setScreenMode({240, 320}, 16, 0);
        setMainWindow(window);
        resetRotatedSpriteOrigin();
    }
    void TearDown() override {
        // The screen is a member of this fixture, so the application must let go of it first. A
        // test may end with its renderer still alive; after framesWith the pointer is already null
        // and the reset does nothing.
        app.setActiveScreen(nullptr);
        renderer.reset();
        setMainWindow(nullptr);
        resetRotatedSpriteOrigin();
        GuiAppTest::TearDown();
    }

    // Needs a started renderer, because the background image comes from currentRenderer().
    CountedRef<Widget> buildForm() {
        CountedRef<Form> form(new Form);
        form->setBounds({0, 0, 320, 240});
        CountedRef<RleSprite> back = currentRenderer()->createImage();
        auto source = makeSoftSurface(240, 320, 24);
        // Red follows the row and green the column, with the low bits masked off to fit 5-6-5
        // pixels. Source pixel (200, 119) becomes 0x70C840. The constant blue keeps every pixel
        // from being black, which the last check of the first test relies on.
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x)
                setPixelAt(*source, x, y, static_cast<DWORD>(((y & 0xF8) << 16) | ((x & 0xFC) << 8) | 0x40));
        back->build(*source, kSpritePlain);
        form->setBackground(back);
        // Logical (30, 40) is device column 40, row 319 - 30 = 289.
        form->addChildAtBottom(CountedRef<Widget>(new TapSwatch({30, 40, 60, 20})));
        return form;
    }

    // Starts a renderer of kind R, shows the screen, taps, and returns the display after each frame.
    template <typename R> std::vector<std::vector<std::uint16_t>> framesWith() {
        renderer = std::make_unique<R>();
        renderer->init();
        // One test calls this function twice, so the origin is reset for each run and not just in
        // SetUp.
        resetRotatedSpriteOrigin();
        switchScreen(&screen);
        std::vector<std::vector<std::uint16_t>> frames;
        // Pending window messages are handled first, so the frame drawn by idle() already shows
        // their effect.
        platform::headless::runUntilIdle();
        app.idle();
        frames.push_back(platform::headless::display().pixels);
        platform::headless::stylusDown(50, 319 - 50); // logical (50, 50): on the swatch
        platform::headless::runUntilIdle();
        app.idle();
        frames.push_back(platform::headless::display().pixels);
        platform::headless::stylusUp(50, 319 - 50);
        platform::headless::runUntilIdle();
        app.idle();
        frames.push_back(platform::headless::display().pixels);
        // The screen leaves while the renderer that made its picture is still running.
        switchScreen(nullptr);
        renderer->done();
        renderer.reset();
        return frames;
    }

    std::unique_ptr<Renderer> renderer;
    // Building waits for the callback because no renderer exists yet when the fixture is
    // constructed.
    FunctionScreen screen{[this] { return buildForm(); }};
};

TEST_F(GuiRenderTest, BothRenderersPutTheSameScreenIntoTheDisplayMemory) {
    LandscapeSink landscape;
    auto pda = framesWith<RendererPDA>();
    auto gdi = framesWith<RendererGDI>();
    ASSERT_EQ(pda.size(), 3u);
    ASSERT_EQ(gdi.size(), 3u);
    for (size_t i = 0; i < pda.size(); ++i)
        EXPECT_TRUE(pda[i] == gdi[i]) << "frame " << i;
    // Logical x runs up the device rows and logical y along the columns: (50, 50) is row 269,
    // column 50, index 269 * 240 + 50 = 64610.
    auto deviceAt = [](const std::vector<std::uint16_t>& frame, int logicalX, int logicalY) {
        return frame[static_cast<size_t>(319 - logicalX) * 240 + logicalY];
    };
    // The swatch shows Pressed (yellow) before and after the tap, Select (white) while the pen is down.
    EXPECT_EQ(deviceAt(pda[0], 50, 50), 0xFFE0u);
    EXPECT_EQ(deviceAt(pda[1], 50, 50), 0xFFFFu);
    EXPECT_EQ(deviceAt(pda[2], 50, 50), 0xFFE0u);
    // Beside it the background picture shows.
    EXPECT_NE(deviceAt(pda[0], 200, 200), 0xFFE0u);
    EXPECT_NE(deviceAt(pda[0], 200, 200), 0u);
}

TEST_F(GuiRenderTest, NoFrameWithoutARedrawRequestOrWhileInactive) {
    renderer = std::make_unique<RendererPDA>();
    renderer->init();
    switchScreen(&screen);
    int presents = platform::presentCount();
    app.idle();
    EXPECT_EQ(platform::presentCount(), presents + 1);
    app.idle();
    EXPECT_EQ(platform::presentCount(), presents + 1) << "nothing changed, nothing drawn";
    // The request is made while still active, so the idle() after deactivation has a reason to
    // draw and must hold back.
    requestRedraw();
    app.handleMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
    app.idle();
    EXPECT_EQ(platform::presentCount(), presents + 1);
    app.handleMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    app.idle();
    EXPECT_EQ(platform::presentCount(), presents + 2);
}

} // namespace
