// ISurfaceSoft: a plain top-down pixel buffer in memory.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/graphics/ISurface.h"

class ISurfaceSoft : public ISurface {
public:
    // A new surface of that format: what every renderer's createSurface gives.
    static CountedRef<ISurfaceSoft> create(Size size, int bitsPerPixel);

    // Keeps the buffer and its contents when the byte count stays the same; a new buffer is zeroed.
    void setFormat(Size size, int bitsPerPixel);

    Size getSize() const override { return {m_width, m_height}; }
    int getBitsPerPixel() const override { return m_bitsPerPixel; }
    void lock() override {}
    void unlock() override {}
    int isLocked() const override { return 1; }
    SurfaceDescriptor describe() const override;
    void readSurface(Point p, ISurface& destination) override;

private:
    std::size_t byteCount() const { return byteCountOf({m_width, m_height}, m_bitsPerPixel); }
    // In the width of memory sizes: a large picture never wraps to a small buffer.
    static std::size_t byteCountOf(Size size, int bitsPerPixel);

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    std::unique_ptr<BYTE[]> m_pixels;
};
