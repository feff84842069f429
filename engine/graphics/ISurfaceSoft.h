// ISurfaceSoft: a plain top-down pixel buffer in memory.
#pragma once

#include <memory>

#include "engine/graphics/ISurface.h"

class ISurfaceSoft : public ISurface {
public:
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
    int byteCount() const { return m_height * bytesPerPixelOf(m_bitsPerPixel) * m_width; }

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    std::unique_ptr<BYTE[]> m_pixels;
};
