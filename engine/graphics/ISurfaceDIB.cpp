// ISurfaceDIB: the bitmap block with its header and masks, and the depth-checked copy.
#include "engine/graphics/ISurfaceDIB.h"

#include <cstring>

#include "engine/core/FatalError.h"
#include "platform/Gdi.h"

namespace {

// Keeps a bitmap as one block: a 40-byte header, colour masks for some depths, then the rows from
// bottom to top. Because the header sits in the same block, blitDibToDc can hand it straight to
// the system and copy the pixels in one piece. Drawing code sees the rows top-down instead,
// through a descriptor that starts at the last stored row and has a negative pitch.
constexpr int kInfoHeaderSize = 40;
constexpr int kMaskBytes = 12;
constexpr DWORD kBitFields = 3;

// Writes the low byte first, as the bitmap header requires, and needs no alignment of the address.
void putU32(BYTE* at, DWORD value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<BYTE>(value >> (8 * i));
}

void putU16(BYTE* at, WORD value) {
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

struct Masks {
    DWORD red, green, blue;
};

// False for 24 bits, whose header then carries no masks and declares plain uncompressed pixels.
bool masksFor(int bitsPerPixel, Masks& masks) {
    switch (bitsPerPixel) {
    case 15:
        masks = {0x7C00, 0x3E0, 0x1F};
        return true;
    case 16:
        masks = {0xF800, 0x7E0, 0x1F};
        return true;
    case 32:
        masks = {0xFF0000, 0xFF00, 0xFF};
        return true;
    default:
        return false;
    }
}

} // namespace

void ISurfaceDIB::init(Size size, int bitsPerPixel) {
    m_block.reset();
    if (bitsPerPixel != 15 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        fatalError("DIB surface init: Invalid color format (%d bit/pixel)", bitsPerPixel);
    int bytes = bytesPerPixelOf(bitsPerPixel);
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels of 2 bytes take 10, and (10 + 3) /
    // 4 * 4 gives 12.
    int stride = (size.w * bytes + 3) / 4 * 4;
    m_bitsPerPixel = bitsPerPixel;
    m_width = size.w;
    m_height = size.h;
    m_pitch = -stride;
    Masks masks{};
    bool hasMasks = masksFor(bitsPerPixel, masks);
    m_headerSize = kInfoHeaderSize + (hasMasks ? kMaskBytes : 0);
    // The array starts zeroed, so header fields not written below are 0 and the picture starts
    // black.
    m_block = std::make_unique<BYTE[]>(static_cast<std::size_t>(m_headerSize) + size.h * stride);
    BYTE* h = m_block.get();
    putU32(h, kInfoHeaderSize);
    putU32(h + 4, static_cast<DWORD>(size.w));
    putU32(h + 8, static_cast<DWORD>(size.h));
    putU16(h + 12, 1);
    // Counts whole bytes, so a 15-bit surface is declared as 16 bits and only its masks tell it
    // from 5-6-5.
    putU16(h + 14, static_cast<WORD>(bytes * 8));
    putU32(h + 16, hasMasks ? kBitFields : 0);
    if (hasMasks) {
        putU32(h + 40, masks.red);
        putU32(h + 44, masks.green);
        putU32(h + 48, masks.blue);
    }
}

SurfaceDescriptor ISurfaceDIB::describe() const {
    int stride = -m_pitch;
    // The top row is stored last: with 3 rows it begins two strides after the bottom one. An empty
    // height stays at offset 0 rather than going one stride back.
    BYTE* top = m_block ? pixelStart() + static_cast<std::size_t>(stride) * (m_height > 0 ? m_height - 1 : 0)
                        : nullptr;
    return {top, m_width, m_height, m_pitch, bytesPerPixelOf(m_bitsPerPixel)};
}

void ISurfaceDIB::readSurface(Point p, ISurface& destination) {
    SurfaceLock lock(destination);
    if (bytesPerPixelOf(destination.getBitsPerPixel()) != bytesPerPixelOf(m_bitsPerPixel)) {
        fatalError("ISurfaceDIB::readSurface. Invalid dst bit depth (%d bit/pix). Required %d bit/pix",
                   destination.getBitsPerPixel(), m_bitsPerPixel);
    }
    copySurfaceRect(describe(), p, lock.descriptor());
}

void blitDibToDc(const ISurfaceDIB& dib, HDC dc, Point p) {
    Size size = dib.getSize();
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memory, reinterpret_cast<const BITMAPINFO*>(dib.header()),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
    // A section the system could not make is skipped rather than written through a null pointer.
    if (section && bits) {
        // One copy is enough because the section was made from this same header and so has the
        // same row order and padding. The pitch is negative, hence the minus sign.
        std::memcpy(bits, dib.pixelStart(), static_cast<std::size_t>(size.h) * -dib.pitch());
        SelectObject(memory, section);
        BitBlt(dc, p.x, p.y, size.w, size.h, memory, 0, 0, SRCCOPY);
    }
    // The context goes first, since a bitmap still selected into a context cannot be deleted.
    DeleteDC(memory);
    if (section)
        DeleteObject(section);
}
