// GDI over the simulated display: window and memory device contexts, DIB sections and SRCCOPY transfers.
#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/Display.h"
#include "platform/WindowSystem.h"

namespace {

// Pixels of one DIB section with the layout needed to address them. The storage is sized once in
// CreateDIBSection and must not be resized, because the caller keeps a raw pointer into it.
struct Bitmap {
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    int bitCount = 0;
    DWORD red = 0, green = 0, blue = 0;
    int stride = 0;
    std::vector<std::uint8_t> storage;
    int selectedIn = 0; // how many contexts hold it
};

struct Dc {
    HWND window = nullptr; // a window's context; null for memory contexts
    bool memory = false;
    // Id of the selected bitmap, or 0 while there is none. Window contexts keep 0 because
    // SelectObject refuses them bitmaps.
    std::uintptr_t selected = 0;
};

struct Gdi {
    std::map<std::uintptr_t, Dc> dcs;
    std::map<std::uintptr_t, std::unique_ptr<Bitmap>> bitmaps;
    // Contexts and bitmaps take their ids from this one counter, so no id names both, and starting
    // at 0x2000 keeps them clear of the stock ids 0x100 to 0x10F.
    std::uintptr_t next = 0x2000;
    bool present = false;
};

Gdi& gdi() {
    static Gdi g;
    return g;
}

constexpr std::uintptr_t kStockBase = 0x100;

Dc* findDc(HDC dc) {
    auto it = gdi().dcs.find(reinterpret_cast<std::uintptr_t>(dc));
    return it == gdi().dcs.end() ? nullptr : &it->second;
}

Bitmap* findBitmap(std::uintptr_t id) {
    auto it = gdi().bitmaps.find(id);
    return it == gdi().bitmaps.end() ? nullptr : it->second.get();
}

// A rectangle of pixels in some format: rows from `top`, `pitch` bytes apart.
struct Pixels {
    std::uint8_t* top = nullptr;
    long pitch = 0;
    int width = 0;
    int height = 0;
    int bytes = 2;
    DWORD red = 0xF800, green = 0x7E0, blue = 0x1F;
};

int shiftOf(DWORD mask) {
    int s = 0;
    // The test for zero ends the loop on an empty mask. For 0x7E0 the result is 5, and widthOf
    // then counts 6 bits.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Counts the run of ones from the lowest set bit, so a mask with gaps would be measured short.
int widthOf(DWORD mask) {
    mask >>= shiftOf(mask);
    int w = 0;
    while (mask & 1) {
        mask >>= 1;
        ++w;
    }
    return w;
}

// Extracts one colour part as 8 bits. With mask 0xF800 a raw 0x8000 gives v = 16 and w = 5, so the
// result is 0x80 | 0x04 = 0x84.
DWORD channel(DWORD value, DWORD mask) {
    if (!mask)
        return 0;
    DWORD v = (value & mask) >> shiftOf(mask);
    int w = widthOf(mask);
    if (w >= 8)
        return v >> (w - 8);
    // Widen to 8 bits by repeating the top bits, so white stays white.
    return (v << (8 - w)) | (2 * w > 8 ? v >> (2 * w - 8) : 0);
}

// Reverses channel by dropping the low bits: 0x84 with mask 0xF800 becomes 0x84 >> 3 = 16, then
// 0x8000 again.
DWORD pack(DWORD c8, DWORD mask) {
    if (!mask)
        return 0;
    int w = widthOf(mask);
    DWORD v = w >= 8 ? c8 << (w - 8) : c8 >> (8 - w);
    return (v << shiftOf(mask)) & mask;
}

// The common form between formats is 0xRRGGBB with blue in the low byte. A 24-bit pixel already
// has its bytes in that order, so it needs no masks.
DWORD readRgb(const Pixels& p, const std::uint8_t* at) {
    DWORD raw = 0;
    if (p.bytes == 2)
        raw = static_cast<DWORD>(at[0] | (at[1] << 8));
    else if (p.bytes == 3)
        return static_cast<DWORD>(at[0] | (at[1] << 8) | (at[2] << 16));
    else
        raw = static_cast<DWORD>(at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<DWORD>(at[3]) << 24));
    return channel(raw, p.blue) | (channel(raw, p.green) << 8) | (channel(raw, p.red) << 16);
}

void writeRgb(const Pixels& p, std::uint8_t* at, DWORD rgb) {
    if (p.bytes == 3) {
        at[0] = static_cast<std::uint8_t>(rgb);
        at[1] = static_cast<std::uint8_t>(rgb >> 8);
        at[2] = static_cast<std::uint8_t>(rgb >> 16);
        return;
    }
    // Bits outside the three masks are written as 0, such as the top byte of a 32-bit pixel with
    // the default masks.
    DWORD raw = pack(rgb & 0xFF, p.blue) | pack((rgb >> 8) & 0xFF, p.green) | pack((rgb >> 16) & 0xFF, p.red);
    for (int i = 0; i < p.bytes; ++i)
        at[i] = static_cast<std::uint8_t>(raw >> (8 * i));
}

bool pixelsOfBitmap(Bitmap& b, Pixels& out) {
    out.width = b.width;
    out.height = b.height;
    out.bytes = b.bitCount / 8;
    out.red = b.red;
    out.green = b.green;
    out.blue = b.blue;
    if (b.bottomUp) {
        // The last stored row is the top one and the negative pitch walks back: with 3 rows of 8
        // bytes, the rows start at bytes 16, 8 and 0.
        out.top = b.storage.data() + static_cast<size_t>(b.stride) * (b.height - 1);
        out.pitch = -b.stride;
    } else {
        out.top = b.storage.data();
        out.pitch = b.stride;
    }
    return true;
}

// A window's context covers the window's place on the screen, cut to the screen.
bool pixelsOfWindow(HWND window, Pixels& out, int& originX, int& originY) {
    platform::DisplayMemory& d = platform::displayMemory();
    RECT r{0, 0, d.width, d.height};
    if (window && !GetWindowRect(window, &r))
        return false;
    // The window supplies only the origin; the extent is the screen's. It is looked up at each
    // BitBlt, so a context follows a window that has moved.
    originX = r.left;
    originY = r.top;
    out.top = reinterpret_cast<std::uint8_t*>(d.pixels.data());
    out.pitch = 2L * d.width;
    out.width = d.width;
    out.height = d.height;
    out.bytes = 2;
    return true;
}

// Fails for a memory context with no bitmap selected, which makes BitBlt return FALSE.
bool pixelsOfDc(Dc& dc, Pixels& out, int& originX, int& originY) {
    originX = originY = 0;
    if (!dc.memory)
        return pixelsOfWindow(dc.window, out, originX, originY);
    Bitmap* b = findBitmap(dc.selected);
    return b && pixelsOfBitmap(*b, out);
}

bool sameFormat(const Pixels& a, const Pixels& b) {
    return a.bytes == b.bytes && (a.bytes == 3 || (a.red == b.red && a.green == b.green && a.blue == b.blue));
}

} // namespace

// Each call adds a new context that stays in the table until ReleaseDC. A null window gives a
// context with its origin at the screen's top left.
HDC GetDC(HWND window) {
    if (window && !IsWindow(window))
        return nullptr;
    std::uintptr_t id = gdi().next++;
    gdi().dcs[id] = Dc{window, false, 0};
    return reinterpret_cast<HDC>(id);
}

int ReleaseDC(HWND, HDC dc) {
    Dc* d = findDc(dc);
    if (!d || d->memory)
        return 0;
    gdi().dcs.erase(reinterpret_cast<std::uintptr_t>(dc));
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    std::uintptr_t id = gdi().next++;
    gdi().dcs[id] = Dc{nullptr, true, 0};
    return reinterpret_cast<HDC>(id);
}

BOOL DeleteDC(HDC dc) {
    Dc* d = findDc(dc);
    if (!d || !d->memory)
        return FALSE;
    // The hold is given up before the context goes; otherwise the count would never fall to 0 and
    // DeleteObject would keep refusing the bitmap.
    if (Bitmap* b = findBitmap(d->selected))
        b->selectedIn--;
    gdi().dcs.erase(reinterpret_cast<std::uintptr_t>(dc));
    return TRUE;
}

int GetDeviceCaps(HDC, int index) {
    const platform::DisplayMemory& d = platform::displayMemory();
    switch (index) {
    case HORZRES:
        return d.width;
    case VERTRES:
        return d.height;
    case BITSPIXEL:
        return 16;
    default:
        return 0;
    }
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    // Cleared before the checks so that each failure leaves the caller with null.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || offset)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1)
        return nullptr;
    long height = h.biHeight < 0 ? -static_cast<long>(h.biHeight) : h.biHeight;
    // The limits also keep the stride arithmetic well inside int: at most 8192 * 32 + 31.
    if (h.biWidth > 8192 || height > 8192)
        return nullptr;
    auto b = std::make_unique<Bitmap>();
    b->width = h.biWidth;
    b->height = static_cast<int>(height);
    b->bottomUp = h.biHeight > 0;
    b->bitCount = h.biBitCount;
    // The masks start biSize bytes in, so a longer header moves them along. They are read only for
    // BI_BITFIELDS.
    const auto* masks =
        reinterpret_cast<const DWORD*>(reinterpret_cast<const std::uint8_t*>(info) + h.biSize);
    switch (h.biBitCount) {
    case 16:
        if (h.biCompression == BI_BITFIELDS) {
            b->red = masks[0], b->green = masks[1], b->blue = masks[2];
        } else if (h.biCompression == BI_RGB) {
            // Plain 16-bit pixels are 5-5-5, so a copy to the 5-6-5 display converts each pixel.
            b->red = 0x7C00, b->green = 0x3E0, b->blue = 0x1F;
        } else {
            return nullptr;
        }
        break;
    case 24:
        if (h.biCompression != BI_RGB)
            return nullptr;
        break;
    case 32:
        if (h.biCompression == BI_BITFIELDS) {
            b->red = masks[0], b->green = masks[1], b->blue = masks[2];
        } else if (h.biCompression == BI_RGB) {
            b->red = 0xFF0000, b->green = 0xFF00, b->blue = 0xFF;
        } else {
            return nullptr;
        }
        break;
    default:
        return nullptr;
    }
    // 24-bit bitmaps are exempt because their masks stay 0 and are not used.
    if (h.biBitCount != 24 && (!b->red || !b->green || !b->blue))
        return nullptr;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits make 120 bits, (120 + 31) / 32 = 4, so 16
    // bytes.
    b->stride = ((b->width * b->bitCount + 31) / 32) * 4;
    b->storage.assign(static_cast<size_t>(b->stride) * b->height, 0);
    std::uintptr_t id = gdi().next++;
    // Moving the owner into the table leaves the buffer in place, so this pointer holds until the
    // bitmap is erased.
    if (bits)
        *bits = b->storage.data();
    gdi().bitmaps[id] = std::move(b);
    return reinterpret_cast<HBITMAP>(id);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Dc* d = findDc(dc);
    auto id = reinterpret_cast<std::uintptr_t>(object);
    if (!d)
        return nullptr;
    Bitmap* b = findBitmap(id);
    if (!b && id == kStockBase + 15 && d->memory) {
        // Back to the stand-in bitmap: the selected one is free again.
        std::uintptr_t old = d->selected;
        if (Bitmap* ob = findBitmap(old))
            ob->selectedIn--;
        d->selected = 0;
        return old ? reinterpret_cast<HGDIOBJ>(old) : object;
    }
    if (!b) // brushes and other stock objects select without effect
        return id >= kStockBase && id < kStockBase + 16 ? object : nullptr;
    if (!d->memory)
        return nullptr;
    std::uintptr_t old = d->selected;
    // Releasing the old bitmap before counting the new one leaves the count unchanged when the
    // same bitmap is selected again.
    if (Bitmap* ob = findBitmap(old))
        ob->selectedIn--;
    d->selected = id;
    b->selectedIn++;
    // A context starts with a 1 x 1 stand-in bitmap; handing it back lets callers restore it.
    return reinterpret_cast<HGDIOBJ>(old ? old : kStockBase + 15);
}

BOOL DeleteObject(HGDIOBJ object) {
    auto id = reinterpret_cast<std::uintptr_t>(object);
    // Stock ids have no stored object, so deleting one succeeds without effect and the id stays
    // usable.
    if (id >= kStockBase && id < kStockBase + 16)
        return TRUE;
    Bitmap* b = findBitmap(id);
    if (!b)
        return FALSE;
    // A bitmap still selected into a context cannot be deleted.
    if (b->selectedIn > 0)
        return FALSE;
    gdi().bitmaps.erase(id);
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > 14)
        return nullptr;
    return reinterpret_cast<HGDIOBJ>(kStockBase + index);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    Dc* d = findDc(dst);
    Dc* s = findDc(src);
    if (!d || !s || rop != SRCCOPY || width <= 0 || height <= 0)
        return FALSE;
    Pixels dp, sp;
    int dox = 0, doy = 0, sox = 0, soy = 0;
    if (!pixelsOfDc(*d, dp, dox, doy) || !pixelsOfDc(*s, sp, sox, soy))
        return FALSE;
    // Into device coordinates of both, then cut to both.
    int dx = x + dox, dy = y + doy, sx = srcX + sox, sy = srcY + soy;
    // Cutting one side moves the other by the same amount: x = -5 with width 20 and source 0
    // becomes dx = 0, sx = 5, width 15.
    if (dx < 0) {
        width += dx, sx -= dx, dx = 0;
    }
    if (dy < 0) {
        height += dy, sy -= dy, dy = 0;
    }
    // This step can only raise dx, so the cut made above still holds.
    if (sx < 0) {
        width += sx, dx -= sx, sx = 0;
    }
    if (sy < 0) {
        height += sy, dy -= sy, sy = 0;
    }
    // Rectangles that do not meet give zero or less here; nothing is copied, yet the call still
    // returns TRUE.
    width = std::min({width, dp.width - dx, sp.width - sx});
    height = std::min({height, dp.height - dy, sp.height - sy});
    if (width > 0 && height > 0) {
        bool same = sameFormat(dp, sp);
        for (int row = 0; row < height; ++row) {
            // Bottom-up bitmaps have a negative pitch, so the row offset must stay signed.
            std::uint8_t* to = dp.top + (dy + row) * dp.pitch + static_cast<long>(dx) * dp.bytes;
            const std::uint8_t* from = sp.top + (sy + row) * sp.pitch + static_cast<long>(sx) * sp.bytes;
            if (same) {
                std::memmove(to, from, static_cast<size_t>(width) * dp.bytes);
                continue;
            }
            for (int col = 0; col < width; ++col)
                writeRgb(dp, to + col * dp.bytes, readRgb(sp, from + col * sp.bytes));
        }
    }
    if (!d->memory)
        platform::presentDisplay();
    return TRUE;
}

namespace platform {

// Frees all bitmaps, which ends the pointers given out by CreateDIBSection. Ids start again at
// 0x2000, so a handle kept from before could name a new object.
void resetGdi() {
    gdi() = Gdi{};
}

} // namespace platform
