// RendererGDI: the screen-sized DIB back buffer and its copy into the main window's device context.
#include "engine/graphics/RendererGDI.h"

#include "engine/graphics/ApplicationActivity.h"
#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace {

// Keeps a 16-bit back buffer the size of the screen and copies it to the main window on request.
// init must come before drawing; then endFrame turns the finished picture if the flip flag is set,
// and present blits it. Sizes are reported with the axes swapped, and painters and images come
// from the rotated variants.
RendererGDI* s_rendererGDI = nullptr;

} // namespace

RendererGDI::RendererGDI() {
    s_rendererGDI = this;
}

RendererGDI::~RendererGDI() {
    if (s_rendererGDI == this)
        s_rendererGDI = nullptr;
}

RendererGDI* RendererGDI::instance() {
    return s_rendererGDI;
}

void RendererGDI::init() {
    Size size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    m_backBuffer = new ISurfaceDIB;
    m_backBuffer->init(size, 16);
}

void RendererGDI::done() {
    m_backBuffer.reset();
}

void RendererGDI::endFrame() {
    // The turn works in place, so a second call on the same frame would undo the first.
    if (testScreenFlags(kFlipScreen))
        rotate180(m_backBuffer.get());
}

Size RendererGDI::getScreenSize() const {
    if (!m_backBuffer)
        return Renderer::getScreenSize();
    // Width and height trade places: a 240x320 buffer is reported as 320x240.
    Size device = m_backBuffer->getSize();
    return {device.h, device.w};
}

int RendererGDI::getBitsPerPixel() const {
    return m_backBuffer ? m_backBuffer->getBitsPerPixel() : 16;
}

void RendererGDI::present() {
    if (!applicationIsActive() || !m_backBuffer)
        return;
    HWND window = mainWindow();
    HDC dc = GetDC(window);
    if (!dc)
        return;
    blitDibToDc(*m_backBuffer, dc, {0, 0});
    // Pairs with the GetDC above; the early returns come before a context is held.
    ReleaseDC(window, dc);
}

CountedRef<ISurface> RendererGDI::createSurface(Size size, int bitsPerPixel) {
    return ISurfaceSoft::create(size, bitsPerPixel ? bitsPerPixel : getBitsPerPixel());
}

CountedRef<Painter> RendererGDI::createPainter(const CountedRef<ISurface>& surface) {
    return createRotatedPainter(surface);
}

CountedRef<RleSprite> RendererGDI::createImage() {
    return CountedRef<RleSprite>(new RotatedSprite);
}
