// The fixture of the tests on the default data set: build/device as the game's resources, its
// settings, language section and fonts, an offscreen screen to draw on and save as a picture.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"
#include "platform/DeviceRoot.h"
#include "platform/Png.h"

inline std::string binaryDir() {
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    return binary ? binary : ".";
}

class DeviceFixture : public ::testing::Test {
protected:
    // `deviceSize`: the portrait screen; the pictures are drawn and saved in landscape.
    explicit DeviceFixture(Size deviceSize = {240, 320}) : m_deviceSize(deviceSize) {}

    void SetUp() override {
        resetRotatedSpriteOrigin();
        renderer = std::make_unique<OffscreenRenderer>(m_deviceSize, 16);
        platform::setDeviceRoot(binaryDir() + "/device");
        setAppFolder(u"\\");
        resetResourceRegistry();
        loadCfg(u"\\Orvane.CFG");
        selectLanguage(getSetting("CurLanguage", "English"));
        setDefaultImageExtension(".s16");
        clearImageCache();
        registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
        registerFont("Small", "Fonts\\small.fnm", FontRole::Other);
        loadFonts();
    }
    void TearDown() override {
        clearFontRegistry();
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(".tga");
        renderer.reset();
        resetRotatedSpriteOrigin();
    }

    // The screen as the device is held, into build/tests/data/<file>.
    void savePicture(const std::string& file) {
        const ISurfaceSoft& screen = *renderer->screen();
        SurfaceDescriptor d = screen.describe();
        const int width = m_deviceSize.h;
        const int height = m_deviceSize.w;
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                WORD p = 0;
                std::memcpy(&p, d.pixel(y, width - 1 - x), sizeof p);
                rgb.push_back(static_cast<std::uint8_t>((p >> 8) & 0xF8));
                rgb.push_back(static_cast<std::uint8_t>((p >> 3) & 0xFC));
                rgb.push_back(static_cast<std::uint8_t>((p << 3) & 0xF8));
            }
        EXPECT_TRUE(platform::writePng(binaryDir() + "/tests/data/" + file, width, height, rgb));
    }

    std::unique_ptr<OffscreenRenderer> renderer;

private:
    Size m_deviceSize;
};
