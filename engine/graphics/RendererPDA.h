// RendererPDA: the default renderer, a soft back buffer copied into the game display interface's memory.
#pragma once

#include "engine/graphics/GxDisplay.h"
#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/Renderer.h"

class RendererPDA : public Renderer {
public:
    RendererPDA();
    ~RendererPDA() override;

    // The one RendererPDA, or null.
    static RendererPDA* instance();

    const char16_t* name() const override { return u"WinCE GX.LIB"; }
    void init() override;
    void done() override;
    void suspend() override;
    void resume() override;
    void beginFrame() override;
    void endFrame() override;
    Size getScreenSize() const override;
    int getBitsPerPixel() const override;
    CountedRef<ISurface> getScreenSurface() override { return m_backBuffer; }
    // Copies the back buffer into the display memory (turned by 180 degrees with FlipScreen); nothing
    // while the application is inactive or the display is not available.
    void present() override;
    CountedRef<ISurface> createSurface(Size size, int bitsPerPixel) override;
    CountedRef<Painter> createPainter(const CountedRef<ISurface>& surface) override;
    CountedRef<RleSprite> createImage() override;

    const CountedRef<GxDisplay>& display() const { return m_display; }

private:
    CountedRef<ISurfaceSoft> m_backBuffer;
    CountedRef<GxDisplay> m_display;
};
