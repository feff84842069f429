// RendererGDI: the renderer over ordinary GDI calls, a 5-6-5 DIB of the whole screen copied to the main
// window.
#pragma once

#include "engine/graphics/ISurfaceDIB.h"
#include "engine/graphics/Renderer.h"

class RendererGDI : public Renderer {
public:
    RendererGDI();
    ~RendererGDI() override;

    // The one RendererGDI, or null.
    static RendererGDI* instance();

    const char16_t* name() const override { return u"WinCE GDI"; }
    void init() override;
    void done() override;
    void beginFrame() override {}
    // With FlipScreen the finished frame is turned in place; the whole frame is redrawn every time,
    // so the turn never accumulates.
    void endFrame() override;
    Size getScreenSize() const override;
    int getBitsPerPixel() const override;
    CountedRef<ISurface> getScreenSurface() override { return m_backBuffer; }
    // Draws the back buffer into the main window; nothing while the application is inactive.
    void present() override;
    CountedRef<ISurface> createSurface(Size size, int bitsPerPixel) override;
    CountedRef<Painter> createPainter(const CountedRef<ISurface>& surface) override;
    CountedRef<RleSprite> createImage() override;

private:
    CountedRef<ISurfaceDIB> m_backBuffer;
};
