// Painter: draws clipped points, lines, rectangles and text in one pixel depth on one surface.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefObject.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/ISurface.h"
#include "platform/Types.h"

// One point of a point list: position and a colour (ARGB or native, by the list's mode).
struct ColoredPoint {
    int x = 0;
    int y = 0;
    DWORD color = 0;
};

// How drawPoints colours its points.
constexpr int kPointsArgb = 0;    // each point's colour is ARGB
constexpr int kPointsNative = 1;  // each point's colour is a native pixel value
constexpr int kPointsCurrent = 2; // the current colour; the points' colours are ignored

class Painter : public RefObject {
public:
    // Colours are ARGB words (0xAARRGGBB); alpha is ignored.
    void setColor(DWORD argb);
    void setNativeColor(DWORD native);
    DWORD color() const { return m_color; }
    DWORD nativeColor() const { return m_nativeColor; }

    // Used by drawText and measureText; must be set before either is called.
    void setFont(const CountedRef<Font>& font) { m_font = font; }
    const CountedRef<Font>& font() const { return m_font; }

    virtual DWORD toNative(DWORD argb) const = 0;
    virtual DWORD fromNative(DWORD native) const = 0;
    virtual void putPixel(Point p);
    // Expects x0 <= x1 (y0 <= y1); a reversed pair draws nothing.
    virtual void hLine(int x0, int y, int x1);
    virtual void vLine(int x, int y0, int y1);
    virtual void fillRect(const Rect& rect);
    virtual void drawRect(const Rect& rect);
    // `mode` is one of kPointsArgb, kPointsNative, kPointsCurrent; others draw nothing.
    virtual void drawPoints(int count, const ColoredPoint* points, int mode);
    virtual void drawText(Point p, const WideString& text);
    virtual Size measureText(const WideString& text);
    virtual void setSurface(const CountedRef<ISurface>& surface);
    virtual int bitsPerPixel() const = 0;
    virtual void fillSpan(BYTE* address, DWORD native, int count) = 0;
    // Only for coordinates inside the surface.
    virtual BYTE* pixelAddress(int x, int y) const;

    const CountedRef<ISurface>& surface() const { return m_surface; }
    const SurfaceDescriptor& descriptor() const { return m_descriptor; }
    // The device-space clip: the whole surface.
    const Rect& clip() const { return m_clip; }

protected:
    CountedRef<Font> m_font;
    DWORD m_color = 0;
    DWORD m_nativeColor = 0;
    CountedRef<ISurface> m_surface;
    SurfaceDescriptor m_descriptor;
    Rect m_clip;
};

// A new unrotated painter (device coordinates) for a 15-, 16- or 24-bit surface; other depths are fatal.
CountedRef<Painter> createSoftwarePainter(const CountedRef<ISurface>& surface);
// A new rotated painter (logical coordinates) for a 15-, 16- or 24-bit surface; other depths are fatal.
CountedRef<Painter> createRotatedPainter(const CountedRef<ISurface>& surface);
