// OffscreenRenderer: a renderer whose screen is a soft surface in memory (host tools, benchmarks, tests).
#pragma once

#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/Renderer.h"

class OffscreenRenderer : public Renderer {
public:
    // `deviceSize` is the portrait size of the screen surface; depth 15, 16 or 24.
    OffscreenRenderer(Size deviceSize, int bitsPerPixel);

    const char16_t* name() const override { return u"Offscreen"; }
    void init() override {}
    void done() override {}
    void beginFrame() override { m_screen->lock(); }
    void endFrame() override { m_screen->unlock(); }
    Size getScreenSize() const override;
    int getBitsPerPixel() const override { return m_screen->getBitsPerPixel(); }
    CountedRef<ISurface> getScreenSurface() override { return m_screen; }
    void present() override { ++m_presentCount; }
    CountedRef<ISurface> createSurface(Size size, int bitsPerPixel) override;
    CountedRef<Painter> createPainter(const CountedRef<ISurface>& surface) override;
    CountedRef<RleSprite> createImage() override;

    const CountedRef<ISurfaceSoft>& screen() const { return m_screen; }
    int presentCount() const { return m_presentCount; }

private:
    CountedRef<ISurfaceSoft> m_screen;
    int m_presentCount = 0;
};
