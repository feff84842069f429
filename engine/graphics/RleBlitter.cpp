// The S16 interpreter: one template per target depth and column direction.
#include "engine/graphics/RleBlitter.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/RlePixels.h"
#include "engine/graphics/RleSprite.h"

using namespace rle_pixels;

const WORD* skipRleRow(const WORD* op, const WORD* end) {
    while (op < end) {
        WORD w = *op;
        int code = w & 15;
        int count = (w >> 4) + 1;
        switch (code) {
        case rle::kEnd:
            return count == 1 ? op + 1 : nullptr;
        case rle::kLiteral565:
        case rle::kLiteral4444:
        case rle::kLiteralScreen:
            op += 1 + count;
            break;
        case rle::kRun565:
        case rle::kRun4444:
        case rle::kRunScreen:
            op += 2;
            break;
        default:
            op += 1;
            break;
        }
    }
    return nullptr;
}

namespace {

// The pixels k = first .. last of an op at x lie inside the row; columns x + kDir x k.
// Without clipping (the whole box lies inside the surface's columns) every pixel is visible.
template <int kDir, bool kClipped> bool visibleRange(int x, int count, int width, int& first, int& last) {
    if (!kClipped) {
        first = 0;
        last = count - 1;
    } else if (kDir > 0) {
        first = std::max(0, -x);
        last = std::min(count, width - x) - 1;
    } else {
        first = std::max(0, x - (width - 1));
        last = std::min(count - 1, x);
    }
    return first <= last;
}

// Everything the inner loops touch is kept in locals: the pixel stores go through byte pointers, which
// may alias any member, so members would be reloaded after every pixel.
template <typename Px, int kDir, bool kClipped> class Interpreter {
public:
    Interpreter(const SurfaceDescriptor& target, const WORD* op, const WORD* end)
        : m_target(target), m_op(op), m_end(end), m_tables(blendTables()) {}

    void run(int startX, int row, int rowStep) {
        const int height = m_target.height;
        while (m_op) {
            if (row < 0 || row >= height) {
                // Rows only move away from the surface once they have left it in the drawing direction.
                if ((rowStep > 0) == (row >= height))
                    return;
                m_op = skipRleRow(m_op, m_end);
            } else {
                m_op = drawRow(m_target.bits + static_cast<long>(row) * m_target.pitch, startX, m_op);
            }
            row += rowStep;
        }
    }

private:
    // Returns the word after the row's end op, or null when the sprite ended.
    const WORD* drawRow(BYTE* const rowBits, int x, const WORD* op) const {
        const WORD* const end = m_end;
        const int width = m_target.width;
        const BlendTables& tables = m_tables;
        while (op < end) {
            const WORD w = *op++;
            const int count = (w >> 4) + 1;
            int first, last;
            // Opaque literals and runs are most of every picture: tested first, before the table jump.
            if ((w & 15) == rle::kLiteral565) {
                if (visibleRange<kDir, kClipped>(x, count, width, first, last))
                    literalOpaque(rowBits, x, op, first, last);
                op += count;
                x += kDir * count;
                continue;
            }
            if ((w & 15) == rle::kRun565) {
                if (visibleRange<kDir, kClipped>(x, count, width, first, last))
                    runOpaque(rowBits + leftmost(x, first, last) * Px::kBytes, last - first + 1, *op);
                ++op;
                x += kDir * count;
                continue;
            }
            switch (w & 15) {
            case rle::kEnd:
                return count == 1 ? op : nullptr;
            case rle::kLiteral4444:
                if (visibleRange<kDir, kClipped>(x, count, width, first, last)) {
                    for (int k = first; k <= last; ++k)
                        Px::translucent(op[k], tables).apply(rowBits + (x + kDir * k) * Px::kBytes);
                }
                op += count;
                break;
            case rle::kLiteralScreen:
                if (visibleRange<kDir, kClipped>(x, count, width, first, last)) {
                    for (int k = first; k <= last; ++k)
                        Px::screen(op[k], tables).apply(rowBits + (x + kDir * k) * Px::kBytes);
                }
                op += count;
                break;
            case rle::kRun4444:
                if (visibleRange<kDir, kClipped>(x, count, width, first, last))
                    runBlend(rowBits + leftmost(x, first, last) * Px::kBytes, last - first + 1,
                             Px::translucent(*op, tables));
                ++op;
                break;
            case rle::kRunScreen:
                if (visibleRange<kDir, kClipped>(x, count, width, first, last))
                    runBlend(rowBits + leftmost(x, first, last) * Px::kBytes, last - first + 1,
                             Px::screen(*op, tables));
                ++op;
                break;
            default:
                break;
            }
            x += kDir * count;
        }
        return nullptr;
    }

    static void literalOpaque(BYTE* rowBits, int x, const WORD* src, int first, int last) {
        if constexpr (Px::kCopiesLiterals && kDir > 0) {
            copy16(rowBits + (x + first) * Px::kBytes, src + first, last - first + 1);
        } else {
            for (int k = first; k <= last; ++k)
                Px::opaque(rowBits + (x + kDir * k) * Px::kBytes, src[k]);
        }
    }

    // A run's visible pixels are one contiguous stretch of columns whatever the direction.
    static int leftmost(int x, int first, int last) { return kDir > 0 ? x + first : x - last; }

    static void runOpaque(BYTE* p, int n, WORD c) { Px::fill(p, n, c); }

    template <typename Blend> static void runBlend(BYTE* p, int n, const Blend blend) {
        for (int k = 0; k < n; ++k, p += Px::kBytes)
            blend.apply(p);
    }

    const SurfaceDescriptor& m_target;
    const WORD* m_op;
    const WORD* m_end;
    const BlendTables& m_tables;
};

template <typename Px, int kDir>
void blitDirection(const SurfaceDescriptor& target, const WORD* op, const WORD* end, int startX, int row,
                   int rowStep, bool clipped) {
    if (clipped)
        Interpreter<Px, kDir, true>(target, op, end).run(startX, row, rowStep);
    else
        Interpreter<Px, kDir, false>(target, op, end).run(startX, row, rowStep);
}

template <typename Px>
void blitDepth(const SurfaceDescriptor& target, const WORD* op, const WORD* end, int startX, int row,
               int rowStep, bool mirrorColumns, bool clipped) {
    if (mirrorColumns)
        blitDirection<Px, -1>(target, op, end, startX, row, rowStep, clipped);
    else
        blitDirection<Px, 1>(target, op, end, startX, row, rowStep, clipped);
}

} // namespace

void blitRleSprite(const SurfaceDescriptor& target, int bitsPerPixel, const WORD* words,
                   std::size_t wordCount, Point p, int mode, const RleSpans* spans) {
    if (!words || wordCount <= rle::kHeaderWords || !target.bits)
        return;
    int width = words[0];
    int boxX = words[2];
    int boxY = words[3];
    int boxW = words[4];
    int boxH = words[5];
    bool mirrorColumns = mode == kDrawMirrorColumns;
    bool mirrorRows = mode == kDrawMirrorRows;

    // Culled by the columns actually drawn, which mirroring moves.
    int left = mirrorColumns ? p.x + width - boxX - boxW : p.x + boxX;
    int top = p.y + boxY;
    if (boxW <= 0 || boxH <= 0 || left >= target.width || top >= target.height || left + boxW <= 0 ||
        top + boxH <= 0)
        return;

    // Every op stays inside its box row (the loader checks it), so a box inside the surface's columns
    // needs no per-op clipping.
    bool clipped = left < 0 || left + boxW > target.width;
    int startX = mirrorColumns ? p.x + width - boxX - 1 : p.x + boxX;
    int row = mirrorRows ? top + boxH - 1 : top;
    int rowStep = mirrorRows ? -1 : 1;
    const WORD* op = words + rle::kHeaderWords;
    const WORD* end = words + wordCount;
    switch (bitsPerPixel) {
    case 15:
        blitDepth<Pixel15>(target, op, end, startX, row, rowStep, mirrorColumns, clipped);
        break;
    case 16:
        if (spans) {
            blitRleSpans16(target, *spans, startX, row, rowStep, mirrorColumns);
            break;
        }
        blitDepth<Pixel16>(target, op, end, startX, row, rowStep, mirrorColumns, clipped);
        break;
    case 24:
        blitDepth<Pixel24>(target, op, end, startX, row, rowStep, mirrorColumns, clipped);
        break;
    default:
        break;
    }
}
