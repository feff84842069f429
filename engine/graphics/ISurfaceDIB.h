// ISurfaceDIB: a bottom-up device-independent bitmap with its header, and its copy to a device context.
#pragma once

#include <memory>

#include "engine/graphics/ISurface.h"
#include "platform/Types.h"

class ISurfaceDIB : public ISurface {
public:
    // 15, 16, 24 or 32 bits; any other depth is fatal.
    void init(Size size, int bitsPerPixel);

    Size getSize() const override { return {m_width, m_height}; }
    int getBitsPerPixel() const override { return m_bitsPerPixel; }
    void lock() override {}
    void unlock() override {}
    int isLocked() const override { return 1; }
    SurfaceDescriptor describe() const override;
    void readSurface(Point p, ISurface& destination) override;

    // The bitmap header (followed by the colour masks where the depth has them).
    BYTE* header() const { return m_block.get(); }
    int headerSize() const { return m_headerSize; }
    // The bottom row, stored first.
    BYTE* pixelStart() const { return m_block.get() + m_headerSize; }
    int pitch() const { return m_pitch; }

private:
    int m_bitsPerPixel = 0;
    int m_pitch = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<BYTE[]> m_block;
    int m_headerSize = 0;
};

// Draws the whole bitmap with its top-left corner at `p` of the device context, through a new memory
// context and DIB section made (and deleted) for this call.
void blitDibToDc(const ISurfaceDIB& dib, HDC dc, Point p);
