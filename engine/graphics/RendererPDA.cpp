// RendererPDA: opening and closing the display, and the copy of each frame into its memory.
#include "engine/graphics/RendererPDA.h"

#include <algorithm>
#include <cstring>

#include "engine/core/FatalError.h"
#include "engine/graphics/ApplicationActivity.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"

namespace {

// Draws into a software back buffer and copies that into the display memory opened through GX.
// init opens the display and sizes the buffer from it, beginFrame and endFrame hold the buffer
// locked while a frame is drawn, and present takes its own locks to copy it. suspend and resume
// close and reopen GX around a pause while the buffer stays allocated.
RendererPDA* s_rendererPDA = nullptr;

// Back-buffer row i, pixel j goes to display row (h - 1 - i), pixel (w - 1 - j), h and w being the
// back buffer's; pixels that would fall outside the display are left out.
void copyTurned(const SurfaceDescriptor& back, const SurfaceDescriptor& display) {
    // When the back buffer is larger than the display, the leading rows and pixels are the ones
    // dropped, since they would land past the far edge. With 320 rows against 300, firstRow is 20,
    // and row 20 goes to display row 299.
    int firstRow = std::max(0, back.height - display.height);
    int firstPixel = std::max(0, back.width - display.width);
    for (int i = firstRow; i < back.height; ++i) {
        const auto* source = reinterpret_cast<const WORD*>(back.bits + static_cast<long>(i) * back.pitch);
        BYTE* row = display.bits + static_cast<long>(back.height - 1 - i) * display.pitch;
        auto* destination = reinterpret_cast<WORD*>(row) + (back.width - 1 - firstPixel);
        for (int j = firstPixel; j < back.width; ++j)
            *destination-- = source[j];
    }
}

void copyStraight(const SurfaceDescriptor& back, const SurfaceDescriptor& display) {
    int rows = std::min(back.height, display.height);
    // Limiting the copy to the display's visible width keeps a wider back-buffer row from running
    // into the next display row.
    int bytes = std::min(back.pitch, display.width * display.bytesPerPixel);
    const BYTE* source = back.bits;
    BYTE* destination = display.bits;
    for (int i = 0; i < rows; ++i) {
        std::memcpy(destination, source, static_cast<std::size_t>(bytes));
        // Each pointer advances by its own pitch, as the two surfaces may pad their rows
        // differently.
        source += back.pitch;
        destination += display.pitch;
    }
}

} // namespace

RendererPDA::RendererPDA() {
    s_rendererPDA = this;
}

RendererPDA::~RendererPDA() {
    if (s_rendererPDA == this)
        s_rendererPDA = nullptr;
}

RendererPDA* RendererPDA::instance() {
    return s_rendererPDA;
}

void RendererPDA::init() {
    GXOpenDisplay(mainWindow(), GX_FULLSCREEN);
    debugLog("GXOpenDisplay in RendererPDA::init\n");
    GXOpenInput();
    m_display = new GxDisplay;
    // Size and depth come from m_display, so it has to exist first. The matching depth is what
    // lets copyStraight move raw bytes.
    m_backBuffer = ISurfaceSoft::create(m_display->getSize(), m_display->getBitsPerPixel());
}

void RendererPDA::done() {
    m_backBuffer.reset();
    GXCloseInput();
    GXCloseDisplay();
    debugLog("GXCloseDisplay in RendererPDA::done\n");
}

void RendererPDA::suspend() {
    // Input closes before the display, the reverse of the opening order; m_display and
    // m_backBuffer are kept, so resume has nothing to allocate.
    GXCloseInput();
    GXCloseDisplay();
    debugLog("GXCloseDisplay in RendererPDA::suspend\n");
}

void RendererPDA::resume() {
    GXOpenDisplay(mainWindow(), GX_FULLSCREEN);
    GXOpenInput();
    debugLog("GXOpenDisplay in RendererPDA::resume\n");
}

void RendererPDA::beginFrame() {
    if (m_backBuffer)
        m_backBuffer->lock();
}

void RendererPDA::endFrame() {
    if (m_backBuffer)
        m_backBuffer->unlock();
}

Size RendererPDA::getScreenSize() const {
    if (!m_backBuffer)
        return Renderer::getScreenSize();
    // The buffer keeps the display's own orientation while callers see the axes exchanged: 240x320
    // becomes 320x240.
    Size device = m_backBuffer->getSize();
    return {device.h, device.w};
}

int RendererPDA::getBitsPerPixel() const {
    return m_backBuffer ? m_backBuffer->getBitsPerPixel() : 0;
}

void RendererPDA::present() {
    if (!applicationIsActive() || !m_display || !m_backBuffer)
        return;
    // Both locks are released when the function returns, including the early return on null
    // display bits.
    SurfaceLock displayLock(*m_display);
    SurfaceLock backLock(*m_backBuffer);
    const SurfaceDescriptor& display = displayLock.descriptor();
    const SurfaceDescriptor& back = backLock.descriptor();
    if (!display.bits)
        return;
    if (!testScreenFlags(kFlipScreen))
        copyStraight(back, display);
    else if (back.bytesPerPixel == 2)
        copyTurned(back, display);
}

CountedRef<ISurface> RendererPDA::createSurface(Size size, int bitsPerPixel) {
    return ISurfaceSoft::create(size, bitsPerPixel ? bitsPerPixel : getBitsPerPixel());
}

CountedRef<Painter> RendererPDA::createPainter(const CountedRef<ISurface>& surface) {
    return createRotatedPainter(surface);
}

CountedRef<RleSprite> RendererPDA::createImage() {
    return CountedRef<RleSprite>(new RotatedSprite);
}
