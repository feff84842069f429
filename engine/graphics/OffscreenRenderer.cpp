// OffscreenRenderer: a soft screen surface, soft surfaces, rotated painters and rotated images.
#include "engine/graphics/OffscreenRenderer.h"

#include "engine/graphics/RotatedSprite.h"

// Runs the renderer interface on a soft surface in memory, where presenting a frame only counts
// it. The surface keeps the device's portrait shape, while painters and images are the rotated
// kinds that take logical coordinates.
OffscreenRenderer::OffscreenRenderer(Size deviceSize, int bitsPerPixel)
    : m_screen(ISurfaceSoft::create(deviceSize, bitsPerPixel)) {}

Size OffscreenRenderer::getScreenSize() const {
    Size device = m_screen->getSize();
    // Width and height change places: a 240x320 device reports 320x240.
    return {device.h, device.w};
}

CountedRef<ISurface> OffscreenRenderer::createSurface(Size size, int bitsPerPixel) {
    return ISurfaceSoft::create(size, bitsPerPixel ? bitsPerPixel : getBitsPerPixel());
}

CountedRef<Painter> OffscreenRenderer::createPainter(const CountedRef<ISurface>& surface) {
    return createRotatedPainter(surface);
}

CountedRef<RleSprite> OffscreenRenderer::createImage() {
    return CountedRef<RleSprite>(new RotatedSprite);
}
