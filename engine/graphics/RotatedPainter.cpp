// The rotated primitives: logical columns run up the device rows, logical rows along device columns.
#include "engine/graphics/RotatedPainter.h"

#include <algorithm>

// Draws logical shapes by working out the device address of each logical column's pixels. One
// logical row down is the next pixel of the same device row, while one logical column right is one
// device row up. Vertical lines and rectangles are therefore filled as one span per logical
// column, and horizontal lines pixel by pixel. The shapes are clipped to the rectangle that
// setSurface derives, so a surface must be set before drawing.
template <typename Base> BYTE* RotatedPainter<Base>::logicalAddress(int x, int y) const {
    const SurfaceDescriptor& d = this->m_descriptor;
    // On a 240 x 320 device, logical (10, 5) is row 320 - 1 - 10 = 309, column 5.
    return d.bits + static_cast<long>(d.pitch) * (d.height - 1 - x) + y * d.bytesPerPixel;
}

template <typename Base> void RotatedPainter<Base>::putPixel(Point p) {
    if (m_logicalClip.contains(p.x, p.y))
        this->fillSpan(logicalAddress(p.x, p.y), this->m_nativeColor, 1);
}

template <typename Base> void RotatedPainter<Base>::hLine(int x0, int y, int x1) {
    if (!clipHorizontalSpan(m_logicalClip, x0, y, x1))
        return;
    for (int x = x0; x <= x1; ++x)
        this->fillSpan(logicalAddress(x, y), this->m_nativeColor, 1);
}

template <typename Base> void RotatedPainter<Base>::vLine(int x, int y0, int y1) {
    if (!clipVerticalSpan(m_logicalClip, x, y0, y1))
        return;
    this->fillSpan(logicalAddress(x, y0), this->m_nativeColor, y1 - y0 + 1);
}

template <typename Base> void RotatedPainter<Base>::fillRect(const Rect& rect) {
    int x0 = rect.x;
    int x1 = rect.right();
    int y0 = rect.y;
    int y1 = rect.bottom();
    const Rect& clip = m_logicalClip;
    if (x1 < clip.x || x0 > clip.right() || y1 < clip.y || y0 > clip.bottom() || x0 > x1 || y0 > y1)
        return;
    x0 = std::max(x0, clip.x);
    x1 = std::min(x1, clip.right());
    y0 = std::max(y0, clip.y);
    y1 = std::min(y1, clip.bottom());
    // Both edges are inclusive: y0 = 3 and y1 = 5 fill three pixels.
    for (int x = x0; x <= x1; ++x)
        this->fillSpan(logicalAddress(x, y0), this->m_nativeColor, y1 - y0 + 1);
}

template <typename Base> void RotatedPainter<Base>::setSurface(const CountedRef<ISurface>& surface) {
    Base::setSurface(surface);
    // Height and width are exchanged: a 240 x 320 device gives a 320 x 240 clip.
    m_logicalClip = {0, 0, this->m_descriptor.height, this->m_descriptor.width};
}

template class RotatedPainter<SoftwarePainter15>;
template class RotatedPainter<SoftwarePainter16>;
template class RotatedPainter<SoftwarePainter24>;
