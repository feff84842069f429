// RendererGDI: the screen-sized DIB back buffer and its copy into the main window's device context.
#include "engine/graphics/RendererGDI.h"

#include <cstdlib>
#include <cstring>

#include "engine/graphics/ApplicationActivity.h"
#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace {

RendererGDI* s_rendererGDI = nullptr;

// A new memory context and DIB section for every call; nothing is kept between presents.
void blitDibToDc(ISurfaceDIB& dib, HDC target, Point p) {
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memory, reinterpret_cast<const BITMAPINFO*>(dib.header()),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
    Size size = dib.getSize();
    if (section && bits) {
        std::memcpy(bits, dib.pixelStart(), static_cast<std::size_t>(size.h) * std::abs(dib.pitch()));
        HGDIOBJ old = SelectObject(memory, section);
        BitBlt(target, p.x, p.y, size.w, size.h, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
    DeleteDC(memory);
    if (section)
        DeleteObject(section);
}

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
    if (testScreenFlags(kFlipScreen))
        rotate180(m_backBuffer.get());
}

Size RendererGDI::getScreenSize() const {
    if (!m_backBuffer)
        return Renderer::getScreenSize();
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
    ReleaseDC(window, dc);
}

CountedRef<ISurface> RendererGDI::createSurface(Size size, int bitsPerPixel) {
    CountedRef<ISurfaceSoft> surface(new ISurfaceSoft);
    surface->setFormat(size, bitsPerPixel ? bitsPerPixel : getBitsPerPixel());
    return surface;
}

CountedRef<Painter> RendererGDI::createPainter(const CountedRef<ISurface>& surface) {
    return createRotatedPainter(surface);
}

CountedRef<RleSprite> RendererGDI::createImage() {
    return CountedRef<RleSprite>(new RotatedSprite);
}
