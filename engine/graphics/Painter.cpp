// Painter: colours, the unrotated primitives, point lists, text, and the painter factories.
#include "engine/graphics/Painter.h"

#include <cassert>

#include "engine/core/FatalError.h"
#include "engine/graphics/RotatedPainter.h"

// Draws in one colour, kept both as ARGB and as the surface's native pixel value; setting either
// form derives the other. Each primitive clips its shape to the surface, turns the start of each
// run into an address and passes it to the depth's own fillSpan. Addresses come from the
// descriptor taken in setSurface, which the factories at the end call for each new painter.
void Painter::setColor(DWORD argb) {
    m_color = argb;
    m_nativeColor = toNative(argb);
}

void Painter::setNativeColor(DWORD native) {
    m_nativeColor = native;
    m_color = fromNative(native);
}

// The clip test must come before the address is computed, since pixelAddress is only for
// coordinates inside the surface.
void Painter::putPixel(Point p) {
    if (m_clip.contains(p.x, p.y))
        fillSpan(pixelAddress(p.x, p.y), m_nativeColor, 1);
}

void Painter::hLine(int x0, int y, int x1) {
    if (!clipHorizontalSpan(m_clip, x0, y, x1))
        return;
    // Both ends are drawn, hence the + 1: x from 3 to 7 is 5 pixels.
    fillSpan(pixelAddress(x0, y), m_nativeColor, x1 - x0 + 1);
}

void Painter::vLine(int x, int y0, int y1) {
    if (!clipVerticalSpan(m_clip, x, y0, y1))
        return;
    // Pixels of a column are not adjacent in memory, so each row gets its own address and a run of
    // one.
    for (int y = y0; y <= y1; ++y)
        fillSpan(pixelAddress(x, y), m_nativeColor, 1);
}

void Painter::fillRect(const Rect& rect) {
    Rect r = rect;
    // Clips a copy, so the caller's rectangle is unchanged and the loop needs no further tests.
    r.intersect(m_clip);
    if (r.isEmpty())
        return;
    for (int y = r.y; y <= r.bottom(); ++y)
        fillSpan(pixelAddress(r.x, y), m_nativeColor, r.w);
}

// Each edge is clipped on its own, so a frame partly off the surface still shows the edges that
// are on it.
void Painter::drawRect(const Rect& rect) {
    hLine(rect.x, rect.y, rect.right());
    vLine(rect.x, rect.y, rect.bottom());
    vLine(rect.right(), rect.y, rect.bottom());
    hLine(rect.x, rect.bottom(), rect.right());
}

void Painter::drawPoints(int count, const ColoredPoint* points, int mode) {
    if (count <= 0 || !points)
        return;
    switch (mode) {
    case kPointsArgb:
        for (int i = 0; i < count; ++i) {
            // Replaces the painter's current colour, which stays at the last point's value after
            // the call, even if that point was clipped away.
            setColor(points[i].color);
            putPixel({points[i].x, points[i].y});
        }
        break;
    case kPointsNative:
        for (int i = 0; i < count; ++i) {
            setNativeColor(points[i].color);
            putPixel({points[i].x, points[i].y});
        }
        break;
    case kPointsCurrent:
        for (int i = 0; i < count; ++i)
            putPixel({points[i].x, points[i].y});
        break;
    default:
        break;
    }
}

void Painter::drawText(Point p, const WideString& text) {
    assert(m_font && "a painter draws text only with a font");
    m_font->draw(*this, p, text);
}

Size Painter::measureText(const WideString& text) {
    assert(m_font && "a painter measures text only with a font");
    return m_font->measure(text);
}

void Painter::setSurface(const CountedRef<ISurface>& surface) {
    m_surface = surface;
    // The descriptor is a snapshot. For a surface with an address only while locked, lock it
    // before this call and set it again after a new lock. A null surface leaves an empty clip.
    m_descriptor = surface ? surface->describe() : SurfaceDescriptor{};
    m_clip = {0, 0, m_descriptor.width, m_descriptor.height};
}

BYTE* Painter::pixelAddress(int x, int y) const {
    return m_descriptor.pixel(x, y);
}

namespace {

// The surface is attached after construction, so the virtual setSurface call reaches the finished
// painter type.
template <typename P> CountedRef<Painter> attach(const CountedRef<ISurface>& surface) {
    CountedRef<Painter> painter(new P);
    painter->setSurface(surface);
    return painter;
}

} // namespace

CountedRef<Painter> createSoftwarePainter(const CountedRef<ISurface>& surface) {
    int depth = surface->getBitsPerPixel();
    switch (depth) {
    case 15:
        return attach<SoftwarePainter15>(surface);
    case 16:
        return attach<SoftwarePainter16>(surface);
    case 24:
        return attach<SoftwarePainter24>(surface);
    default:
        fatalError("Can't create software painter for surface with %d bit/pixel", depth);
    }
}

// Unlike a soft surface or bitmap, which may be 32 bits deep, a painter exists only for 15, 16 and
// 24.
CountedRef<Painter> createRotatedPainter(const CountedRef<ISurface>& surface) {
    int depth = surface->getBitsPerPixel();
    switch (depth) {
    case 15:
        return attach<RotatedPainter15>(surface);
    case 16:
        return attach<RotatedPainter16>(surface);
    case 24:
        return attach<RotatedPainter24>(surface);
    default:
        fatalError("Cant create painter for %d bit/pix", depth);
    }
}
