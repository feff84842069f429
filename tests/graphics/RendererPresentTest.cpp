// The GAPI and GDI renderers on the headless device: display formats, locks, presents and FlipScreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ApplicationActivity.h"
#include "engine/graphics/RendererGDI.h"
#include "engine/graphics/RendererPDA.h"
#include "engine/graphics/RotatedPainter.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "platform/Display.h"
#include "platform/Gapi.h"
#include "platform/Gdi.h"
#include "platform/Headless.h"
#include "platform/Window.h"
#include "tests/support/FatalCatcher.h"

namespace {

// The device is portrait, 240 wide and 320 high, while drawing code sees a landscape screen 320
// wide and 240 high. Unturned, logical (x, y) lands on device column y, row 319 - x: logical (0,
// 0) is device (0, 319) and logical (319, 239) is device (239, 0). So sizes below read {kWidth,
// kHeight} for surfaces and {kHeight, kWidth} for the logical screen.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The full-screen main window the game creates before the renderer's init.
HWND createMainWindow() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"OrvaneRendererTest";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, u"Orvane", WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                           nullptr, instance, nullptr);
}

// Whether the display is open: drawing can begin (and is ended again at once).
bool displayOpen() {
    // A null frame means drawing could not begin, so the end is called only to pair with a begin
    // that worked.
    void* frame = GXBeginDraw();
    if (frame)
        GXEndDraw();
    return frame != nullptr;
}

// The answer given to the renderers through setActiveQuery. It lives outside the fixture because
// the query is a plain function without a context argument; SetUp sets it back to true, so a test
// that clears it does not affect the next one.
bool s_active = true;
bool activeForTest() {
    return s_active;
}

// A tiny frame: the logical corners, a bar and a cross, in distinct colours.
class TestFrame : public Drawable {
public:
    // The black fill must come first, since it covers the whole logical screen and would erase the
    // marks. Rectangles are x, y, width, height: {20, 10, 40, 5} covers columns 20 to 59 and rows
    // 10 to 14.
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(0xFF000000);
        painter->fillRect({0, 0, kHeight, kWidth});
        painter->setColor(0xFFFF0000);
        painter->putPixel({0, 0});
        painter->setColor(0xFF00FF00);
        painter->putPixel({kHeight - 1, kWidth - 1});
        painter->setColor(0xFF0000FF);
        painter->fillRect({20, 10, 40, 5});
        painter->setColor(0xFFFFFF00);
        painter->hLine(100, 120, 180);
        painter->vLine(140, 80, 160);
    }
};

// A frame of pictures only, as game screens draw: each picture at its logical draw point.
class PictureFrame : public Drawable {
public:
    // Holds a counted reference, so a picture lives at least as long as the frame that shows it.
    struct Placed {
        CountedRef<RleSprite> image;
        Point at;
    };
    explicit PictureFrame(std::vector<Placed> pictures) : m_pictures(std::move(pictures)) {}
    void draw() override {
        for (Placed& p : m_pictures)
            p.image->draw(p.at, kDrawNormal);
    }

private:
    std::vector<Placed> m_pictures;
};

// An opaque picture of the current renderer, `w` x `h` on the landscape screen, in one 5-6-5 colour.
CountedRef<RleSprite> solidPicture(int w, int h, DWORD rgb) {
    // Needs a live current renderer, because the image comes from its createImage; callers
    // construct the renderer first.
    CountedRef<ISurfaceSoft> source(new ISurfaceSoft);
    source->setFormat({h, w}, 24); // stored as the device holds it: width and height exchanged
    SurfaceDescriptor d = source->describe();
    // Copies the low three bytes of the colour, which on a little-endian machine are blue, green,
    // red. 0xFF0000 is therefore stored as 00 00 FF and reaches a 5-6-5 display as 0xF800.
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            std::memcpy(d.pixel(x, y), &rgb, 3);
    CountedRef<RleSprite> image = currentRenderer()->createImage();
    image->build(*source, kSpritePlain);
    return image;
}

// The display memory (portrait, top row first) as it is after a frame.
using Memory = std::vector<std::uint16_t>;

// Returns a copy, so a test can keep one state of the display and compare it with a later one.
Memory displayPixels() {
    return platform::headless::display().pixels;
}

// Rows follow each other without padding, kWidth pixels each: (0, 319) is element 319 * 240 =
// 76560. The coordinates are device ones and are not range-checked.
std::uint16_t at(const Memory& memory, int x, int y) {
    return memory[static_cast<std::size_t>(y) * kWidth + x];
}

class RendererPresentTest : public ::testing::Test {
protected:
    // Screen mode, flags, active query and main window are global state, so each test begins by
    // setting them: 16 bits, unturned, active, with a window in place before a renderer is
    // initialised.
    void SetUp() override {
        platform::headless::reset(kWidth, kHeight);
        setScreenMode({kWidth, kHeight}, 16, 0);
        setScreenFlags(kFlipScreen, false);
        s_active = true;
        setActiveQuery(activeForTest);
        window = createMainWindow();
        setMainWindow(window);
    }
    void TearDown() override {
        // Unhooks the query and the window, so that neither is still in use when another fixture
        // or test runs.
        setActiveQuery(nullptr);
        setScreenFlags(kFlipScreen, false);
        setMainWindow(nullptr);
        platform::headless::reset();
    }

    // Draws the test frame with a new renderer of that kind and returns the display memory.
    // With a file name the display is also saved as a landscape PNG in the build folder.
    template <typename R> Memory drawWith(bool flip, const char* png = nullptr) {
        // Starting from a reset device means that the returned pixels come from this renderer
        // alone, which is what makes the results of two calls comparable. The reset is followed by
        // a new main window, as in SetUp.
        platform::headless::reset(kWidth, kHeight);
        setMainWindow(createMainWindow());
        setScreenFlags(kFlipScreen, flip);
        R renderer;
        renderer.init();
        // No renderer is passed: renderFrame works on the current one, which constructing R has
        // just set.
        renderFrame(CountedRef<Drawable>(new TestFrame));
        // The pixels are copied before done() closes the renderer's display.
        Memory memory = displayPixels();
        // The picture is written only when the environment variable is set and the caller gave a
        // name; otherwise the test leaves no file.
        if (const char* dir = std::getenv("ORVANE_BINARY_DIR"); dir && png) {
            EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/" + png));
        }
        renderer.done();
        return memory;
    }

    HWND window = nullptr;
};

// The previous depth counts only when the format has neither the 5-6-5 nor the 5-5-5 bit: 8-8-8
// after 16 stays 16, and no bits after 15 stays 15. With a previous depth of 0 there is nothing to
// fall back on, and the call ends in a fatal error.
TEST(GxDisplayFormat, DepthFollowsTheFormatBits) {
    struct Case {
        DWORD format;
        int previous;
        int depth;
    } cases[] = {
        {kfDirect | kfDirect565, 0, 16},
        {kfDirect | kfDirect555, 0, 15},
        {kfDirect565 | kfDirect555, 0, 16}, // 5-6-5 wins
        {kfDirect555, 16, 15},
        {kfDirect | kfDirect888, 16, 16}, // an unknown format keeps the depth it had
        {0, 15, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(depthForDisplayFormat(c.format, c.previous), c.depth) << std::hex << c.format;
    EXPECT_FATAL(depthForDisplayFormat(kfDirect | kfDirect888, 0), "Unsupported pixel format");
    EXPECT_FATAL(depthForDisplayFormat(kfPalette, 0), "Unsupported pixel format");
}

TEST_F(RendererPresentTest, PdaInitTakesTheDisplaysSizeAndDepth) {
    RendererPDA renderer;
    EXPECT_EQ(RendererPDA::instance(), &renderer);
    EXPECT_EQ(currentRenderer(), &renderer);
    EXPECT_EQ(std::u16string(renderer.name()), u"WinCE GX.LIB");
    renderer.init();
    EXPECT_TRUE(displayOpen());
    // The renderer reports the logical landscape size, while its back buffer and the display
    // object below keep the device's portrait size.
    EXPECT_EQ(renderer.getScreenSize(), (Size{kHeight, kWidth}));
    EXPECT_EQ(renderer.getBitsPerPixel(), 16);
    CountedRef<ISurface> screen = renderer.getScreenSurface();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getSize(), (Size{kWidth, kHeight}));
    // The painter class is chosen by the depth of the surface passed in, here the 16-bit back
    // buffer.
    EXPECT_NE(dynamic_cast<RotatedPainter16*>(renderer.createPainter(screen).get()), nullptr);
    EXPECT_EQ(renderer.display()->getSize(), (Size{kWidth, kHeight}));
    EXPECT_EQ(renderer.display()->isLocked(), 0);
    renderer.done();
    EXPECT_FALSE(displayOpen());
    // done() drops the back buffer and closes the display but keeps the display object, so
    // display() may still be called afterwards.
    EXPECT_FALSE(renderer.getScreenSurface());
    EXPECT_TRUE(renderer.display()) << "the display object stays after done";
}

TEST_F(RendererPresentTest, SurfacesPaintersAndImagesOfBothRenderers) {
    RendererPDA pda;
    pda.init();
    RendererGDI gdi;
    gdi.init();
    // Both renderers are alive at once and only one can be current, so the calls go through each
    // pointer and not through currentRenderer().
    for (Renderer* renderer : {static_cast<Renderer*>(&pda), static_cast<Renderer*>(&gdi)}) {
        // Depth 0 asks for the renderer's own depth, 16 here. The size is taken as given, without
        // exchanging width and height.
        CountedRef<ISurface> defaultDepth = renderer->createSurface({8, 4}, 0);
        EXPECT_EQ(defaultDepth->getBitsPerPixel(), 16);
        EXPECT_EQ(defaultDepth->getSize(), (Size{8, 4}));
        CountedRef<ISurface> deep = renderer->createSurface({2, 2}, 24);
        EXPECT_NE(dynamic_cast<RotatedPainter24*>(renderer->createPainter(deep).get()), nullptr);
        EXPECT_NE(dynamic_cast<RotatedPainter15*>(
                      renderer->createPainter(renderer->createSurface({2, 2}, 15)).get()),
                  nullptr);
        // A 32-bit surface can be created, but asking for a painter on it is fatal: painters exist
        // for 15, 16 and 24 bits in this test.
        CountedRef<ISurface> wide = renderer->createSurface({2, 2}, 32);
        EXPECT_FATAL(renderer->createPainter(wide), "Cant create painter for 32 bit/pix");
        CountedRef<RleSprite> image = renderer->createImage();
        EXPECT_NE(dynamic_cast<RotatedSprite*>(image.get()), nullptr);
        EXPECT_TRUE(image->words().empty());
    }
    gdi.done();
    pda.done();
}

// Locks are counted. The first lock begins drawing and obtains the frame pointer, inner locks only
// raise the count, and the unlock that brings it to 0 ends drawing and presents. Here the count
// runs 0, 1, 2, 1, 0, and the present count rises by one at the last step only. A further unlock
// leaves the count at 0 instead of making it negative, which would upset the next lock.
TEST_F(RendererPresentTest, NestedDisplayLocksBeginAndEndDrawingOnce) {
    RendererPDA renderer;
    renderer.init();
    GxDisplay& display = *renderer.display();
    // Outside a lock the descriptor has no pixel pointer, so code must lock before it touches the
    // display memory.
    EXPECT_EQ(display.describe().bits, nullptr);
    int presents = platform::presentCount();
    display.lock();
    BYTE* frame = display.describe().bits;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, reinterpret_cast<BYTE*>(platform::displayMemory().pixels.data()));
    display.lock();
    EXPECT_EQ(display.isLocked(), 2);
    EXPECT_EQ(display.describe().bits, frame);
    display.unlock();
    EXPECT_EQ(display.isLocked(), 1);
    EXPECT_EQ(display.describe().bits, frame) << "the inner unlock keeps drawing";
    EXPECT_EQ(platform::presentCount(), presents);
    display.unlock();
    EXPECT_EQ(display.isLocked(), 0);
    EXPECT_EQ(display.describe().bits, nullptr);
    EXPECT_EQ(platform::presentCount(), presents + 1);
    display.unlock(); // an unlock too many changes nothing
    EXPECT_EQ(display.isLocked(), 0);
    EXPECT_EQ(platform::presentCount(), presents + 1);

    SurfaceDescriptor d;
    {
        // The descriptor is copied out of the lock, and afterwards only its sizes are read; its
        // pixel pointer belongs to the lock that has ended. The expected pitch is 240 * 2 = 480
        // bytes.
        SurfaceLock lock(display);
        d = lock.descriptor();
    }
    EXPECT_EQ(d.width, kWidth);
    EXPECT_EQ(d.height, kHeight);
    EXPECT_EQ(d.pitch, kWidth * 2);
    EXPECT_EQ(d.bytesPerPixel, 2);
    renderer.done();
}

TEST_F(RendererPresentTest, GdiBackBufferIsAScreenSizedBottomUp565Dib) {
    RendererGDI renderer;
    EXPECT_EQ(RendererGDI::instance(), &renderer);
    EXPECT_EQ(std::u16string(renderer.name()), u"WinCE GDI");
    renderer.init();
    EXPECT_EQ(renderer.getScreenSize(), (Size{kHeight, kWidth}));
    EXPECT_EQ(renderer.getBitsPerPixel(), 16);
    CountedRef<ISurface> screen = renderer.getScreenSurface();
    auto* dib = dynamic_cast<ISurfaceDIB*>(screen.get());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->getSize(), (Size{kWidth, kHeight}));
    // A bottom-up bitmap keeps its lowest row first in memory, so going one row down the picture
    // means going back in memory, hence the negative pitch.
    EXPECT_LT(dib->pitch(), 0);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib->header());
    EXPECT_EQ(header->biHeight, kHeight) << "positive height: rows bottom-up";
    EXPECT_EQ(header->biBitCount, 16);
    EXPECT_EQ(header->biCompression, BI_BITFIELDS);
    DWORD masks[3];
    // With BI_BITFIELDS the three colour masks directly follow the 40-byte header: five bits of
    // red, six of green, five of blue.
    std::memcpy(masks, dib->header() + 40, sizeof masks);
    EXPECT_EQ(masks[0], 0xF800u);
    EXPECT_EQ(masks[1], 0x7E0u);
    EXPECT_EQ(masks[2], 0x1Fu);
    EXPECT_NE(dynamic_cast<RotatedPainter16*>(renderer.createPainter(screen).get()), nullptr);
    renderer.done();
    EXPECT_FALSE(renderer.getScreenSurface());
}

TEST_F(RendererPresentTest, BothRenderersPutTheSameFrameOnTheDisplay) {
    for (bool flip : {false, true}) {
        Memory pda =
            drawWith<RendererPDA>(flip, flip ? "renderers-frame-flipped.png" : "renderers-frame.png");
        Memory gdi = drawWith<RendererGDI>(flip);
        ASSERT_EQ(pda.size(), gdi.size());
        // The whole memory is compared, so the single-pixel checks below need to look at one
        // renderer's copy only.
        EXPECT_TRUE(pda == gdi) << "flip " << flip;
        // Logical (0, 0) is device row 319, column 0; turned, it is device row 0, column 239.
        int x = flip ? kWidth - 1 : 0;
        int y = flip ? 0 : kHeight - 1;
        EXPECT_EQ(at(pda, x, y), 0xF800) << "flip " << flip;
        // A half turn swaps opposite corners, so the green pixel of logical (319, 239) is found by
        // mirroring both coordinates: (239, 0) unturned, (0, 319) turned.
        EXPECT_EQ(at(pda, kWidth - 1 - x, kHeight - 1 - y), 0x07E0) << "flip " << flip;
        // The bar covers logical x 20..59, y 10..14: device rows 260..299, columns 10..14.
        int barX = flip ? kWidth - 1 - 12 : 12;
        // The probe is a point inside the bar: device (12, 280) is logical (39, 12). Turned, it
        // moves to (227, 39).
        int barY = flip ? kHeight - 1 - 280 : 280;
        EXPECT_EQ(at(pda, barX, barY), 0x001F) << "flip " << flip;
    }
}

// Pictures land one column right of their draw point, so nothing of a frame of pictures paints logical
// column 0: each frame starts it black, or it would keep an earlier frame's sprite and, under GDI with
// FlipScreen (which turns the back buffer in place), the last frame's opposite edge.
template <typename R> void checkLeftEdgeOfPictureFrames(bool flip) {
    platform::headless::reset(kWidth, kHeight);
    setMainWindow(createMainWindow());
    setScreenFlags(kFlipScreen, flip);
    // The sprite origin is kept outside the renderer, so it is reset before and after the check;
    // otherwise earlier drawing could shift these pictures, or these could shift later ones.
    resetRotatedSpriteOrigin();
    R renderer;
    renderer.init();
    // Shifted by one column, the background drawn at (0, 0) starts at logical column 1, while the
    // sprite drawn at (-1, 100) covers columns 0 to 18 in rows 100 to 119.
    CountedRef<RleSprite> back = solidPicture(kHeight, kWidth, 0xFF0000);
    CountedRef<RleSprite> sprite = solidPicture(20, 20, 0x00FF00);
    // The first frame also has a sprite whose draw point lies left of the screen: it reaches column 0.
    renderFrame(CountedRef<Drawable>(new PictureFrame({{back, {0, 0}}, {sprite, {-1, 100}}})));
    // The second frame omits the sprite, so any green left in column 0 would have to come from the
    // first frame.
    renderFrame(CountedRef<Drawable>(new PictureFrame({{back, {0, 0}}})));
    Memory memory = displayPixels();
    // Logical column 0 is device row 319; turned, device row 0 read from the right.
    for (int y = 0; y < kWidth; ++y) {
        // The loop runs over the logical height, which is the device width. For y = 100 the pixel
        // is device (100, 319), or (139, 0) when turned.
        int dx = flip ? kWidth - 1 - y : y;
        int dy = flip ? 0 : kHeight - 1;
        ASSERT_EQ(at(memory, dx, dy), 0) << "logical 0," << y << " flip " << flip;
        // Column 1 holds the background picture's first column.
        ASSERT_EQ(at(memory, dx, flip ? 1 : kHeight - 2), 0xF800) << "logical 1," << y << " flip " << flip;
    }
    renderer.done();
    resetRotatedSpriteOrigin();
}

TEST_F(RendererPresentTest, EveryFrameStartsLogicalColumnZeroBlack) {
    for (bool flip : {false, true}) {
        checkLeftEdgeOfPictureFrames<RendererPDA>(flip);
        checkLeftEdgeOfPictureFrames<RendererGDI>(flip);
    }
}

TEST_F(RendererPresentTest, FlipScreenPutsTheBackBuffersTopLeftAtTheDisplaysBottomRight) {
    setScreenFlags(kFlipScreen, true);
    RendererPDA renderer;
    renderer.init();
    {
        SurfaceLock lock(renderer.getScreenSurface());
        // Writes straight into the back buffer, past the painter, so the half turn seen below is
        // done by present() itself: (0, 0) goes to (239, 319) and (1, 0) to (238, 319). The block
        // releases the lock before presenting.
        auto* top = reinterpret_cast<WORD*>(lock.descriptor().bits);
        top[0] = 0x1234;
        top[1] = 0x5678;
    }
    renderer.present();
    Memory memory = displayPixels();
    EXPECT_EQ(at(memory, kWidth - 1, kHeight - 1), 0x1234);
    EXPECT_EQ(at(memory, kWidth - 2, kHeight - 1), 0x5678);
    renderer.done();
}

TEST_F(RendererPresentTest, PresentWhileInactiveTouchesNothing) {
    RendererPDA pda;
    pda.init();
    RendererGDI gdi;
    gdi.init();
    // Distinct back buffers, so that a present of either would show.
    for (Renderer* renderer : {static_cast<Renderer*>(&pda), static_cast<Renderer*>(&gdi)}) {
        SurfaceLock lock(renderer->getScreenSurface());
        const SurfaceDescriptor& d = lock.descriptor();
        // Each row is found through the pitch because the GDI buffer's pitch is negative; one fill
        // onwards from the first row would leave the buffer. Two 0x5A bytes make the pixel 0x5A5A.
        for (int y = 0; y < d.height; ++y)
            std::memset(d.bits + static_cast<long>(y) * d.pitch, 0x5A, static_cast<std::size_t>(d.width) * 2);
    }
    Memory before = displayPixels();
    int presents = platform::presentCount();
    s_active = false;
    // While the query answers false, present() returns without drawing, without counting a present
    // and without leaving a lock. The same call after the query turns true shows the buffer, so
    // the earlier silence was due to the query.
    pda.present();
    gdi.present();
    EXPECT_TRUE(displayPixels() == before);
    EXPECT_EQ(platform::presentCount(), presents);
    EXPECT_EQ(pda.display()->isLocked(), 0);
    s_active = true;
    pda.present();
    EXPECT_EQ(at(displayPixels(), 0, 0), 0x5A5A);
    EXPECT_EQ(platform::presentCount(), presents + 1);
    gdi.done();
    pda.done();
}

TEST_F(RendererPresentTest, SuspendedDisplaySkipsTheFrameAndResumeShowsItAgain) {
    RendererPDA renderer;
    renderer.init();
    renderFrame(CountedRef<Drawable>(new TestFrame));
    Memory shown = displayPixels();
    // Suspending closes the display, so a lock cannot begin drawing. present() must still give
    // back the lock count; a count left at 1 would make later locks look like inner ones and never
    // begin drawing.
    renderer.suspend();
    EXPECT_FALSE(displayOpen());
    // Blanks the display by hand, so that a present would be visible: device (0, 319) held the red
    // corner pixel and must now stay 0.
    platform::displayMemory().pixels.assign(shown.size(), 0);
    int presents = platform::presentCount();
    renderer.present();
    EXPECT_EQ(renderer.display()->isLocked(), 0) << "no lock is left behind";
    EXPECT_EQ(platform::presentCount(), presents);
    EXPECT_EQ(at(displayPixels(), 0, kHeight - 1), 0);
    renderer.resume();
    EXPECT_TRUE(displayOpen());
    // The back buffer outlives the suspension, so presenting is enough to restore the picture and
    // nothing is drawn anew.
    renderer.present();
    EXPECT_TRUE(displayPixels() == shown) << "the kept frame is shown again";
    renderer.done();
}

TEST_F(RendererPresentTest, RenderersBeforeInitAndAfterDoneDrawNothing) {
    RendererPDA pda;
    pda.present();
    // The GAPI renderer learns its depth from the display in init(), so it is 0 before; the GDI
    // renderer has 16 from construction.
    EXPECT_EQ(pda.getBitsPerPixel(), 0);
    RendererGDI gdi;
    gdi.present();
    gdi.endFrame();
    EXPECT_EQ(gdi.getBitsPerPixel(), 16);
    pda.init();
    pda.done();
    int presents = platform::presentCount();
    pda.present();
    EXPECT_EQ(platform::presentCount(), presents);
}

} // namespace
