// ISurfaceSoft: format changes, the descriptor and the depth-checked copy.
#include "engine/graphics/ISurfaceSoft.h"

#include "engine/core/FatalError.h"

// Sizes, allocates and describes a pixel buffer whose rows lie top to bottom without padding. The
// byte count decides whether a format change needs new memory, and an empty size or depth counts
// as 0 bytes. Reading from the surface goes through the shared clipped copy once the depths are
// known to match.
std::size_t ISurfaceSoft::byteCountOf(Size size, int bitsPerPixel) {
    if (size.w <= 0 || size.h <= 0 || bitsPerPixel <= 0)
        return 0;
    return static_cast<std::size_t>(size.h) * static_cast<std::size_t>(bytesPerPixelOf(bitsPerPixel)) *
           static_cast<std::size_t>(size.w);
}

CountedRef<ISurfaceSoft> ISurfaceSoft::create(Size size, int bitsPerPixel) {
    CountedRef<ISurfaceSoft> surface(new ISurfaceSoft);
    surface->setFormat(size, bitsPerPixel);
    return surface;
}

void ISurfaceSoft::setFormat(Size size, int bitsPerPixel) {
    std::size_t newCount = byteCountOf(size, bitsPerPixel);
    // Compares with the old format, so the fields below must be set afterwards. Going from 4x2 to
    // 2x4 at one depth keeps the buffer, old pixels included.
    if (!m_pixels || newCount != byteCount()) {
        // Zeroed, so a surface never shows what the memory held before.
        m_pixels = std::make_unique<BYTE[]>(newCount);
    }
    m_width = size.w;
    m_height = size.h;
    m_bitsPerPixel = bitsPerPixel;
}

SurfaceDescriptor ISurfaceSoft::describe() const {
    int bytes = bytesPerPixelOf(m_bitsPerPixel);
    return {m_pixels.get(), m_width, m_height, m_width * bytes, bytes};
}

void ISurfaceSoft::readSurface(Point p, ISurface& destination) {
    // Bits are compared, not bytes, so a 15-bit destination is refused for a 16-bit source.
    if (destination.getBitsPerPixel() != m_bitsPerPixel) {
        fatalError("ISurfaceSoft::readSurface. Invalid destination depth (%d bit/pix). Required %d bit/pix",
                   destination.getBitsPerPixel(), m_bitsPerPixel);
    }
    SurfaceLock lock(destination);
    copySurfaceRect(describe(), p, lock.descriptor());
}
