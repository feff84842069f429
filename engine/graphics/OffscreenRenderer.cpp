// OffscreenRenderer: a soft screen surface, soft surfaces, rotated painters and rotated images.
#include "engine/graphics/OffscreenRenderer.h"

#include "engine/graphics/RotatedSprite.h"

OffscreenRenderer::OffscreenRenderer(Size deviceSize, int bitsPerPixel) : m_screen(new ISurfaceSoft) {
    m_screen->setFormat(deviceSize, bitsPerPixel);
}

Size OffscreenRenderer::getScreenSize() const {
    Size device = m_screen->getSize();
    return {device.h, device.w};
}

CountedRef<ISurface> OffscreenRenderer::createSurface(Size size, int bitsPerPixel) {
    CountedRef<ISurfaceSoft> surface(new ISurfaceSoft);
    surface->setFormat(size, bitsPerPixel ? bitsPerPixel : getBitsPerPixel());
    return surface;
}

CountedRef<Painter> OffscreenRenderer::createPainter(const CountedRef<ISurface>& surface) {
    return createRotatedPainter(surface);
}

CountedRef<RleSprite> OffscreenRenderer::createImage() {
    return CountedRef<RleSprite>(new RotatedSprite);
}
