// Colour conversions and span fills of the 15-, 16- and 24-bit painters.
#include "engine/graphics/SoftwarePainter.h"

#include <algorithm>

namespace {

// Converts ARGB colours to and from the pixel layouts of the surfaces and writes runs of one
// native colour. Narrowing drops the low bits of each channel and the way back fills them with
// zeros, so a round trip can darken a colour slightly. fillSpan takes an already converted value
// and does no clipping.
constexpr DWORD red(DWORD argb) {
    return (argb >> 16) & 0xFF;
}
constexpr DWORD green(DWORD argb) {
    return (argb >> 8) & 0xFF;
}
constexpr DWORD blue(DWORD argb) {
    return argb & 0xFF;
}

void fill16(BYTE* address, DWORD native, int count) {
    if (count <= 0)
        return;
    std::fill_n(reinterpret_cast<WORD*>(address), count, static_cast<WORD>(native));
}

} // namespace

DWORD SoftwarePainter15::toNative(DWORD argb) const {
    // Pure red 0xFF0000 gives 0x8000 | 31 << 10 = 0xFC00.
    return 0x8000 | (red(argb) >> 3) << 10 | (green(argb) >> 3) << 5 | (blue(argb) >> 3);
}

DWORD SoftwarePainter15::fromNative(DWORD native) const {
    // The top bit is ignored and alpha comes back opaque; a full channel of 31 returns as 0xF8.
    return 0xFF000000 | (((native >> 10) & 0x1F) << 3) << 16 | (((native >> 5) & 0x1F) << 3) << 8 |
           ((native & 0x1F) << 3);
}

void SoftwarePainter15::fillSpan(BYTE* address, DWORD native, int count) {
    fill16(address, native, count);
}

DWORD SoftwarePainter16::toNative(DWORD argb) const {
    // Green keeps six bits, one more than red and blue: 0x00FF00 gives 63 << 5 = 0x07E0.
    return (red(argb) >> 3) << 11 | (green(argb) >> 2) << 5 | (blue(argb) >> 3);
}

DWORD SoftwarePainter16::fromNative(DWORD native) const {
    return 0xFF000000 | (((native >> 11) & 0x1F) << 3) << 16 | (((native >> 5) & 0x3F) << 2) << 8 |
           ((native & 0x1F) << 3);
}

void SoftwarePainter16::fillSpan(BYTE* address, DWORD native, int count) {
    fill16(address, native, count);
}

void SoftwarePainter24::fillSpan(BYTE* address, DWORD native, int count) {
    for (int i = 0; i < count; ++i, address += 3) {
        address[0] = static_cast<BYTE>(native);
        address[1] = static_cast<BYTE>(native >> 8);
        address[2] = static_cast<BYTE>(native >> 16);
    }
}
