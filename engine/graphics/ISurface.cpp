// The parts of surfaces shared by every kind: clone, the lock guard, the rectangle copy, rotate180.
#include "engine/graphics/ISurface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/graphics/Renderer.h"

// Holds what works on any surface through its descriptor alone. A lock guard locks the surface,
// takes the descriptor and unlocks at scope end; the clipped copy and the half turn then address
// pixels through such descriptors. Cloning needs a current renderer to make the new surface, and
// leaves the pixel transfer to the surface's own readSurface.
CountedRef<ISurface> ISurface::clone(const Rect& rect) {
    CountedRef<ISurface> copy = currentRenderer()->createSurface({rect.w, rect.h}, getBitsPerPixel());
    readSurface({rect.x, rect.y}, *copy);
    return copy;
}

SurfaceLock::SurfaceLock(const CountedRef<ISurface>& surface) : m_holder(surface), m_surface(surface.get()) {
    // Locking comes first because a surface such as GxDisplay has a pixel address only while
    // locked.
    m_surface->lock();
    m_descriptor = m_surface->describe();
}

SurfaceLock::SurfaceLock(ISurface& surface) : m_surface(&surface) {
    m_surface->lock();
    m_descriptor = m_surface->describe();
}

SurfaceLock::~SurfaceLock() {
    m_surface->unlock();
}

void copySurfaceRect(const SurfaceDescriptor& source, Point p, const SurfaceDescriptor& destination) {
    int firstRow = std::max(p.y, 0);
    int endRow = std::min(source.height, p.y + destination.height);
    // A negative p shifts the copy inside the destination: with p.x = -2, a source 10 wide and a
    // destination 5 wide, source columns 0 to 2 land in columns 2 to 4.
    int firstColumn = std::max(p.x, 0);
    int endColumn = std::min(source.width, p.x + destination.width);
    if (firstRow >= endRow || firstColumn >= endColumn)
        return;
    std::size_t rowBytes = static_cast<std::size_t>(endColumn - firstColumn) * source.bytesPerPixel;
    for (int row = firstRow; row < endRow; ++row) {
        std::memcpy(destination.pixel(firstColumn - p.x, row - p.y), source.pixel(firstColumn, row),
                    rowBytes);
    }
}

namespace {

template <int kBytes> void swapPixels(BYTE* a, BYTE* b) {
    for (int i = 0; i < kBytes; ++i)
        std::swap(a[i], b[i]);
}

template <int kBytes> void rotatePixels(const SurfaceDescriptor& d) {
    int top = 0;
    int bottom = d.height - 1;
    for (; top < bottom; ++top, --bottom) {
        for (int k = 0; k < d.width; ++k)
            swapPixels<kBytes>(d.pixel(k, top), d.pixel(d.width - 1 - k, bottom));
    }
    // An odd height leaves a middle row that is its own partner. Only half its width is walked,
    // since a full pass would swap each pair back.
    if (top == bottom) {
        for (int k = 0; k < d.width / 2; ++k)
            swapPixels<kBytes>(d.pixel(k, top), d.pixel(d.width - 1 - k, top));
    }
}

} // namespace

void rotate180(ISurface* surface) {
    if (!surface)
        return;
    SurfaceLock lock(*surface);
    const SurfaceDescriptor& d = lock.descriptor();
    switch (surface->getBitsPerPixel()) {
    case 8:
        rotatePixels<1>(d);
        break;
    case 16:
        rotatePixels<2>(d);
        break;
    case 24:
        rotatePixels<3>(d);
        break;
    case 32:
        rotatePixels<4>(d);
        break;
    default:
        break;
    }
}
