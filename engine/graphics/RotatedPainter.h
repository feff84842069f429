// The rotated painters: logical (landscape) coordinates drawn into a portrait device surface.
#pragma once

#include "engine/graphics/SoftwarePainter.h"

// A logical point (x, y) is the device pixel in row (device height - 1 - x), column y.
template <typename Base> class RotatedPainter : public Base {
public:
    void putPixel(Point p) override;
    void hLine(int x0, int y, int x1) override;
    void vLine(int x, int y0, int y1) override;
    void fillRect(const Rect& rect) override;
    void setSurface(const CountedRef<ISurface>& surface) override;

    // The whole logical screen: {0, 0, device height, device width}.
    const Rect& logicalClip() const { return m_logicalClip; }

private:
    BYTE* logicalAddress(int x, int y) const;

    Rect m_logicalClip;
};

using RotatedPainter15 = RotatedPainter<SoftwarePainter15>;
using RotatedPainter16 = RotatedPainter<SoftwarePainter16>;
using RotatedPainter24 = RotatedPainter<SoftwarePainter24>;

extern template class RotatedPainter<SoftwarePainter15>;
extern template class RotatedPainter<SoftwarePainter16>;
extern template class RotatedPainter<SoftwarePainter24>;
