// A headless application on a device root, as the game runs: the GAPI renderer on the headless
// display, the root's resources and default font; stepping the loop, tapping and reading the display.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/RendererPDA.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "platform/DeviceRoot.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/gui/GuiAppSupport.h"

class HeadlessDeviceTest : public GuiAppTest {
protected:
    // The host folder of the device root.
    virtual std::string deviceRoot() const = 0;
    // The resource places of the device: by default its root folder alone.
    virtual void addResources() { resourceRegistry().commonChain->add(makeRef<DirectorySource>(u"\\")); }

    void SetUp() override {
        GuiAppTest::SetUp();
        platform::setDeviceRoot(deviceRoot());
        setScreenMode({240, 320}, 16, 0);
        setMainWindow(window);
        setDefaultImageExtension(".s16");
        clearImageCache();
        resetResourceRegistry();
        addResources();
        registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
        loadFonts();
        renderer = std::make_unique<RendererPDA>();
        renderer->init();
        resetRotatedSpriteOrigin();
    }
    void TearDown() override {
        switchScreen(nullptr);
        renderer->done();
        renderer.reset();
        clearFontRegistry();
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(".tga");
        setMainWindow(nullptr);
        resetRotatedSpriteOrigin();
        GuiAppTest::TearDown();
    }

    void step() {
        platform::headless::runUntilIdle();
        app.idle();
    }
    void tapAt(int x, int y) {
        platform::headless::tap(x, y, platform::headless::Coords::Landscape);
        step();
    }
    // The display pixel at logical (x, y).
    static bool shows(int x, int y, DWORD argb) {
        const auto& pixels = platform::headless::display().pixels;
        return pixels[static_cast<size_t>(319 - x) * 240 + y] == rgb565(argb);
    }

    std::unique_ptr<Renderer> renderer;
};
