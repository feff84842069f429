// GAPI and GDI over the display memory: properties, drawing, DIB sections and block transfers.
#include <gtest/gtest.h>

#include <cstring>

#include "TestWindow.h"
#include "platform/Display.h"
#include "platform/Gapi.h"
#include "platform/Gdi.h"
#include "platform/Headless.h"

namespace {

// Tests draw through GAPI or GDI and then look at the display memory itself. Each starts from a
// reset display, with the main window as the target.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        window = testwin::createMainWindow();
    }
    void TearDown() override { platform::headless::reset(); }
    // Indexes the portrait memory, 240 pixels to a row, so it holds only for the default size and
    // not after reset(320, 480).
    std::uint16_t pixel(int x, int y) { return platform::headless::display().pixels[y * 240 + x]; }
    HWND window = nullptr;
};

TEST_F(DisplayTest, GapiProperties) {
    GXDisplayProperties p = GXGetDisplayProperties();
    EXPECT_EQ(p.cxWidth, 240u);
    EXPECT_EQ(p.cyHeight, 320u);
    EXPECT_EQ(p.cbxPitch, 2);
    // Pitches are in bytes: 2 from one pixel to the next, 240 * 2 = 480 from one row to the next.
    // At a width of 320 it is 640.
    EXPECT_EQ(p.cbyPitch, 480);
    EXPECT_EQ(p.cBPP, 16);
    // Tested as a bit because ffFormat is a set of flags and may hold others.
    EXPECT_EQ(p.ffFormat & kfDirect565, kfDirect565);
    EXPECT_EQ(p.ffFormat & kfDirect555, 0u);
    platform::headless::reset(320, 480);
    p = GXGetDisplayProperties();
    EXPECT_EQ(p.cxWidth, 320u);
    EXPECT_EQ(p.cbyPitch, 640);
}

TEST_F(DisplayTest, GapiDrawsOnlyWhileOpen) {
    // Before GXOpenDisplay there is no drawing memory to hand out, and ending a draw that never
    // began fails with 0.
    EXPECT_EQ(GXBeginDraw(), nullptr);
    EXPECT_EQ(GXEndDraw(), 0);
    for (int round = 0; round < 2; ++round) { // open and close may repeat
        GXOpenDisplay(window, GX_FULLSCREEN);
        GXOpenInput();
        int before = platform::presentCount();
        auto* memory = static_cast<std::uint16_t*>(GXBeginDraw());
        ASSERT_NE(memory, nullptr);
        // Row 5, column 7. The colour differs by round, so the second pass can't succeed on the
        // pixel left by the first.
        memory[5 * 240 + 7] = static_cast<std::uint16_t>(0xF800 + round);
        GXEndDraw();
        EXPECT_EQ(platform::presentCount(), before + 1);
        EXPECT_EQ(pixel(7, 5), 0xF800 + round);
        GXCloseInput();
        GXCloseDisplay();
        EXPECT_EQ(GXBeginDraw(), nullptr);
    }
    GXCloseDisplay(); // closing twice is harmless
}

// BITMAPINFO has room for one colour entry, but BI_BITFIELDS expects three masks straight after
// the header. This layout provides them and is cast to BITMAPINFO for the call.
struct Dib16 {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

TEST_F(DisplayTest, Dib565BottomUpBlitsIntoTheWindow) {
    Dib16 info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 4;
    info.header.biHeight = 3; // bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x7E0;
    info.masks[2] = 0x1F;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP dib =
        CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* rows = static_cast<std::uint16_t*>(bits); // stride 8 bytes: 4 pixels
    rows[0] = 0x001F;                               // bottom row, left: blue
    rows[2 * 4 + 3] = 0xF800;                       // top row, right: red
    // The bitmap that was selected before is kept, because it has to go back into the DC before
    // dib can be deleted.
    HGDIOBJ old = SelectObject(memory, dib);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(DeleteObject(dib)) << "still selected";
    int before = platform::presentCount();
    // The bitmap's top-left corner goes to (10, 20). The red pixel at column 3 of the top row
    // appears at (13, 20), the blue one in the bottom row at (10, 22).
    EXPECT_TRUE(BitBlt(windowDc, 10, 20, 4, 3, memory, 0, 0, SRCCOPY));
    EXPECT_GT(platform::presentCount(), before);
    EXPECT_EQ(pixel(13, 20), 0xF800);
    EXPECT_EQ(pixel(10, 22), 0x001F);
    EXPECT_EQ(pixel(9, 20), 0);
    SelectObject(memory, old);
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(ReleaseDC(window, windowDc), 1);
}

// Crosses both depths with both row orders. A negative height means top-down.
TEST_F(DisplayTest, Dib24And32AndTopDownConvertTo565) {
    struct Case {
        WORD bits;
        LONG height;
    } cases[] = {{24, -2}, {24, 2}, {32, 2}, {32, -2}};
    for (const Case& c : cases) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = c.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = c.bits;
        info.bmiHeader.biCompression = BI_RGB;
        HDC memory = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        int bpp = c.bits / 8;
        // Rows are padded to 4 bytes: two 24-bit pixels take 6 bytes but a stride of 8, two 32-bit
        // pixels exactly 8.
        int stride = ((2 * c.bits + 31) / 32) * 4;
        auto* b = static_cast<std::uint8_t*>(bits);
        // The first row in memory is the top row for top-down, the bottom row for bottom-up.
        int firstRowOnScreen = c.height < 0 ? 0 : 1;
        // The byte order is blue, green, red, then an unused byte that 24-bit pixels don't have;
        // bpp decides how many are copied.
        std::uint8_t green[4] = {0x00, 0xFF, 0x00, 0};
        std::uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0};
        std::memcpy(b, green, bpp);
        // Second pixel of the second row in memory, so a wrong stride or a flipped image shows up.
        std::memcpy(b + stride + bpp, white, bpp);
        SelectObject(memory, dib);
        HDC windowDc = GetDC(window);
        BitBlt(windowDc, 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
        EXPECT_EQ(pixel(0, firstRowOnScreen), 0x07E0) << c.bits << " " << c.height;
        EXPECT_EQ(pixel(1, 1 - firstRowOnScreen), 0xFFFF) << c.bits << " " << c.height;
        ReleaseDC(window, windowDc);
        DeleteDC(memory);
        DeleteObject(dib);
    }
}

TEST_F(DisplayTest, BlitsAreClippedAndBadInputRefused) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = 8;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memset(bits, 0xFF, 8 * 8 * 4);
    SelectObject(memory, dib);
    HDC windowDc = GetDC(window);
    // Only the 4 x 4 part from (236, 316) to (239, 319) is on the display; the rest has to be cut
    // off.
    EXPECT_TRUE(BitBlt(windowDc, 236, 316, 8, 8, memory, 0, 0, SRCCOPY));
    // Here the source's lower right quarter lands on 0..3 both ways, which is why (4, 4) stays
    // black.
    EXPECT_TRUE(BitBlt(windowDc, -4, -4, 8, 8, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(pixel(239, 319), 0xFFFF);
    EXPECT_EQ(pixel(0, 0), 0xFFFF);
    EXPECT_EQ(pixel(4, 4), 0);
    EXPECT_FALSE(BitBlt(windowDc, 0, 0, 8, 8, memory, 0, 0, 0x00EE0086)) << "only SRCCOPY";

    info.bmiHeader.biBitCount = 8;
    EXPECT_EQ(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    // A refused call also clears the pointer, which still held the pixels of the first bitmap.
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biWidth = -3;
    EXPECT_EQ(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(GetDeviceCaps(windowDc, HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(windowDc, VERTRES), 320);
    ReleaseDC(window, windowDc);
    DeleteDC(memory);
    DeleteObject(dib);
    EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
}

} // namespace

#include <png.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// Reads an 8-bit RGB PNG back: width, height and the pixels as 0xRRGGBB.
std::vector<std::uint32_t> readPng(const std::string& path, int& width, int& height) {
    // On failure the result is empty and width and height stay as they were. The caller starts
    // them at 0, so its size checks fail before a pixel is read.
    std::vector<std::uint32_t> out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // Choosing the format between the two read calls makes libpng deliver three bytes a pixel,
    // whatever the file holds.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return out;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        out.push_back((std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2]);
    return out;
}

TEST(DisplayPng, SavedAsTheDeviceIsHeld) {
    platform::headless::reset();
    auto& pixels = platform::displayMemory().pixels;
    // The picture is the memory turned by a quarter: the left column, read from the bottom up,
    // becomes the top row.
    pixels[319 * 240 + 0] = 0xF800; // portrait bottom-left: the picture's top-left
    pixels[0 * 240 + 0] = 0x07E0;   // portrait top-left: the picture's top-right
    // The process id keeps test runs at the same time from writing to one file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("orvane-display-" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(platform::headless::saveDisplayPng(path));
    int w = 0, h = 0;
    auto rgb = readPng(path, w, h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    // The 5 bits of red at their maximum, 31, must widen to the full 255 and not to 248.
    EXPECT_EQ(rgb[0], 0xFF0000u);
    EXPECT_EQ(rgb[319], 0x00FF00u);
    EXPECT_EQ(rgb[1], 0u);
    // The portrait picture is not turned, so the two colours sit at the start of the first and the
    // last row.
    ASSERT_TRUE(platform::headless::savePortraitPng(path));
    rgb = readPng(path, w, h);
    ASSERT_EQ(w, 240);
    EXPECT_EQ(rgb[0], 0x00FF00u);
    EXPECT_EQ(rgb[319 * 240], 0xFF0000u);
    std::filesystem::remove(path);
    EXPECT_FALSE(platform::headless::saveDisplayPng("/no/such/folder/x.png"));
    platform::headless::reset();
}

} // namespace
