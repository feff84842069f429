// ISurface: the abstract rectangle of pixels that painters and blitters draw on; SurfaceLock; rotate180.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefObject.h"
#include "engine/graphics/SurfaceDescriptor.h"

class ISurface : public RefObject {
public:
    ~ISurface() override = default;

    virtual Size getSize() const = 0;
    // 15, 16, 24 or 32.
    virtual int getBitsPerPixel() const = 0;
    virtual void lock() = 0;
    virtual void unlock() = 0;
    virtual int isLocked() const = 0;
    virtual SurfaceDescriptor describe() const = 0;
    // A new surface of the current renderer holding a copy of `rect` of this one.
    virtual CountedRef<ISurface> clone(const Rect& rect);
    // Copies the rectangle of the destination's size whose top-left corner is `p` here into the
    // destination at (0, 0), clipped to both surfaces.
    virtual void readSurface(Point p, ISurface& destination) = 0;
};

// Holds a surface locked for one scope, with a copy of its descriptor.
class SurfaceLock {
public:
    // Keeps a counted reference for the scope.
    explicit SurfaceLock(const CountedRef<ISurface>& surface);
    // For a surface the caller already holds: no reference is taken, so a surface that nobody counts
    // is not destroyed when the lock ends.
    explicit SurfaceLock(ISurface& surface);
    ~SurfaceLock();
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    const SurfaceDescriptor& descriptor() const { return m_descriptor; }

private:
    CountedRef<ISurface> m_holder;
    ISurface* m_surface;
    SurfaceDescriptor m_descriptor;
};

// Turns the pixels by 180 degrees in place; 8-, 16-, 24- and 32-bit surfaces only (15 bits and a null
// surface stay as they are).
void rotate180(ISurface* surface);

// The row-by-row copy that both surface kinds' readSurface share, depths already checked.
void copySurfaceRect(const SurfaceDescriptor& source, Point p, const SurfaceDescriptor& destination);
