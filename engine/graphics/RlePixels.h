// How each target depth writes opaque, translucent and screen-blended sprite pixels.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/graphics/BlendTables.h"
#include "platform/Types.h"

namespace rle_pixels {

inline WORD load16(const BYTE* p) {
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void store16(BYTE* p, WORD v) {
    std::memcpy(p, &v, 2);
}

// Literal spans of 16-bit pixels move in blocks, the last block overlapping the one before it: a span of 16
// or more pixels is a few 32-byte moves, a shorter one two overlapping moves of 8, 4 or 2 pixels, with no
// per-pixel tail. Every pixel outside the span stays untouched. Op streams of noisy pictures are mostly
// spans of 1 to 32 pixels, where a library copy's set-up or a per-pixel loop costs more than the pixels.
template <int kPixels> inline void move16(BYTE* p, const WORD* src) {
    std::memcpy(p, src, kPixels * 2);
}

inline void copy16(BYTE* p, const WORD* src, int n) {
    if (n >= 16) {
        int k = 0;
        for (; k + 16 < n; k += 16)
            move16<16>(p + k * 2, src + k);
        move16<16>(p + (n - 16) * 2, src + (n - 16));
    } else if (n >= 8) {
        move16<8>(p, src);
        move16<8>(p + (n - 8) * 2, src + (n - 8));
    } else if (n >= 4) {
        move16<4>(p, src);
        move16<4>(p + (n - 4) * 2, src + (n - 4));
    } else if (n >= 2) {
        move16<2>(p, src);
        move16<2>(p + (n - 2) * 2, src + (n - 2));
    } else {
        move16<1>(p, src);
    }
}

// A fill stores a pattern held in a register: a block built in memory and read back stalls the load on
// the stores just made.
inline void fill16(BYTE* p, int n, WORD c) {
    if (n >= 4) {
        const std::uint64_t v = c * 0x0001000100010001ull;
        for (int k = 0; k + 4 < n; k += 4)
            std::memcpy(p + k * 2, &v, 8);
        std::memcpy(p + (n - 4) * 2, &v, 8);
    } else if (n >= 2) {
        const std::uint32_t v = c * 0x00010001u;
        std::memcpy(p, &v, 4);
        std::memcpy(p + (n - 2) * 2, &v, 4);
    } else {
        store16(p, c);
    }
}

// Fields of a 5-6-5 source value.
inline int red5(WORD c) {
    return c >> 11;
}
inline int green6(WORD c) {
    return (c >> 5) & 0x3F;
}
inline int blue5(WORD c) {
    return c & 0x1F;
}

// 5-6-5 target.
struct Pixel16 {
    static constexpr int kBytes = 2;
    static constexpr bool kCopiesLiterals = true;

    static void opaque(BYTE* p, WORD c) { store16(p, c); }
    static void fill(BYTE* p, int n, WORD c) { fill16(p, n, c); }

    struct Translucent {
        const WORD* r;
        const WORD* g;
        const WORD* b;
        void apply(BYTE* p) const {
            WORD d = load16(p);
            store16(p, static_cast<WORD>(r[d >> 11] << 11 | g[(d >> 5) & 0x3F] << 5 | b[d & 0x1F]));
        }
    };
    static Translucent translucent(WORD c, const BlendTables& t) {
        int a = (c >> 12) * 16;
        return {&t.alpha5[(a + ((c >> 8) & 15)) * 32], &t.alpha6[(a + ((c >> 4) & 15)) * 64],
                &t.alpha5[(a + (c & 15)) * 32]};
    }

    // Screen blending looks up one table row per channel, as translucency does.
    using Screen = Translucent;
    static Screen screen(WORD c, const BlendTables& t) {
        return {&t.screen5[red5(c) * 32], &t.screen6[green6(c) * 64], &t.screen5[blue5(c) * 32]};
    }
};

// 1-5-5-5 target; sprite pixels never carry bit 15.
struct Pixel15 {
    static constexpr int kBytes = 2;
    static constexpr bool kCopiesLiterals = false;

    static WORD convert(WORD c) {
        return static_cast<WORD>(red5(c) << 10 | (green6(c) >> 1) << 5 | blue5(c));
    }
    static void opaque(BYTE* p, WORD c) { store16(p, convert(c)); }
    static void fill(BYTE* p, int n, WORD c) { fill16(p, n, convert(c)); }

    struct Translucent {
        const WORD* r;
        const WORD* g;
        const WORD* b;
        void apply(BYTE* p) const {
            WORD d = load16(p);
            store16(p, static_cast<WORD>(r[(d >> 10) & 0x1F] << 10 | g[(d >> 5) & 0x1F] << 5 | b[d & 0x1F]));
        }
    };
    static Translucent translucent(WORD c, const BlendTables& t) {
        int a = (c >> 12) * 16;
        return {&t.alpha5[(a + ((c >> 8) & 15)) * 32], &t.alpha5[(a + ((c >> 4) & 15)) * 32],
                &t.alpha5[(a + (c & 15)) * 32]};
    }

    using Screen = Translucent;
    static Screen screen(WORD c, const BlendTables& t) {
        return {&t.screen5[red5(c) * 32], &t.screen5[(green6(c) >> 1) * 32], &t.screen5[blue5(c) * 32]};
    }
};

// Bytes blue, green, red.
struct Pixel24 {
    static constexpr int kBytes = 3;
    static constexpr bool kCopiesLiterals = false;

    static void opaque(BYTE* p, WORD c) {
        p[0] = static_cast<BYTE>(blue5(c) << 3);
        p[1] = static_cast<BYTE>(green6(c) << 2);
        p[2] = static_cast<BYTE>(red5(c) << 3);
    }
    static void fill(BYTE* p, int n, WORD c) {
        for (int k = 0; k < n; ++k, p += 3)
            opaque(p, c);
    }

    struct Translucent {
        int alpha;    // A x 17
        int color[3]; // C x 17 x A x 17, blue, green, red
        void apply(BYTE* p) const {
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<BYTE>((color[i] + p[i] * (255 - alpha)) / 255);
        }
    };
    static Translucent translucent(WORD c, const BlendTables&) {
        int a = (c >> 12) * 17;
        return {a, {(c & 15) * 17 * a, ((c >> 4) & 15) * 17 * a, ((c >> 8) & 15) * 17 * a}};
    }

    struct Screen {
        int color[3]; // blue, green, red
        void apply(BYTE* p) const {
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<BYTE>(p[i] + color[i] - p[i] * color[i] / 255);
        }
    };
    static Screen screen(WORD c, const BlendTables&) {
        return {{blue5(c) << 3, green6(c) << 2, red5(c) << 3}};
    }
};

} // namespace rle_pixels
