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
template <int kDir> bool visibleRange(int x, int count, int width, int& first, int& last) {
    if (kDir > 0) {
        first = std::max(0, -x);
        last = std::min(count, width - x) - 1;
    } else {
        first = std::max(0, x - (width - 1));
        last = std::min(count - 1, x);
    }
    return first <= last;
}

template <typename Px, int kDir> class Interpreter {
public:
    Interpreter(const SurfaceDescriptor& target, const WORD* op, const WORD* end)
        : m_target(target), m_op(op), m_end(end), m_tables(blendTables()) {}

    void run(int startX, int row, int rowStep) {
        while (m_op) {
            if (row < 0 || row >= m_target.height) {
                // Rows only move away from the surface once they have left it in the drawing direction.
                if ((rowStep > 0) == (row >= m_target.height))
                    return;
                m_op = skipRleRow(m_op, m_end);
            } else {
                m_row = m_target.bits + static_cast<long>(row) * m_target.pitch;
                drawRow(startX);
            }
            row += rowStep;
        }
    }

private:
    BYTE* at(int x) const { return m_row + x * Px::kBytes; }

    // Leaves m_op after the row's end op, or null when the sprite ended.
    void drawRow(int x) {
        while (m_op < m_end) {
            WORD w = *m_op++;
            int code = w & 15;
            int count = (w >> 4) + 1;
            switch (code) {
            case rle::kEnd:
                if (count != 1)
                    m_op = nullptr;
                return;
            case rle::kLiteral565:
                literalOpaque(x, count);
                break;
            case rle::kLiteral4444:
                literalBlend(x, count, [this](WORD c) { return Px::translucent(c, m_tables); });
                break;
            case rle::kLiteralScreen:
                literalBlend(x, count, [this](WORD c) { return Px::screen(c, m_tables); });
                break;
            case rle::kRun565:
                runOpaque(x, count);
                break;
            case rle::kRun4444:
                runBlend(x, count, Px::translucent(*m_op++, m_tables));
                break;
            case rle::kRunScreen:
                runBlend(x, count, Px::screen(*m_op++, m_tables));
                break;
            default:
                break;
            }
            x += kDir * count;
        }
        m_op = nullptr;
    }

    void literalOpaque(int x, int count) {
        const WORD* src = m_op;
        m_op += count;
        int first, last;
        if (!visibleRange<kDir>(x, count, m_target.width, first, last))
            return;
        if constexpr (Px::kCopiesLiterals && kDir > 0) {
            std::memcpy(at(x + first), src + first, static_cast<std::size_t>(last - first + 1) * 2);
        } else {
            for (int k = first; k <= last; ++k)
                Px::opaque(at(x + kDir * k), src[k]);
        }
    }

    template <typename Prepare> void literalBlend(int x, int count, Prepare prepare) {
        const WORD* src = m_op;
        m_op += count;
        int first, last;
        if (!visibleRange<kDir>(x, count, m_target.width, first, last))
            return;
        for (int k = first; k <= last; ++k)
            prepare(src[k]).apply(at(x + kDir * k));
    }

    // A run's visible pixels are one contiguous stretch of columns whatever the direction.
    static int leftmost(int x, int first, int last) { return kDir > 0 ? x + first : x - last; }

    void runOpaque(int x, int count) {
        WORD c = *m_op++;
        int first, last;
        if (!visibleRange<kDir>(x, count, m_target.width, first, last))
            return;
        BYTE* p = at(leftmost(x, first, last));
        for (int k = first; k <= last; ++k, p += Px::kBytes)
            Px::opaque(p, c);
    }

    template <typename Blend> void runBlend(int x, int count, const Blend& blend) {
        int first, last;
        if (!visibleRange<kDir>(x, count, m_target.width, first, last))
            return;
        BYTE* p = at(leftmost(x, first, last));
        for (int k = first; k <= last; ++k, p += Px::kBytes)
            blend.apply(p);
    }

    const SurfaceDescriptor& m_target;
    const WORD* m_op;
    const WORD* m_end;
    const BlendTables& m_tables;
    BYTE* m_row = nullptr;
};

template <typename Px>
void blitDepth(const SurfaceDescriptor& target, const WORD* op, const WORD* end, int startX, int row,
               int rowStep, bool mirrorColumns) {
    if (mirrorColumns)
        Interpreter<Px, -1>(target, op, end).run(startX, row, rowStep);
    else
        Interpreter<Px, 1>(target, op, end).run(startX, row, rowStep);
}

} // namespace

void blitRleSprite(const SurfaceDescriptor& target, int bitsPerPixel, const WORD* words,
                   std::size_t wordCount, Point p, int mode) {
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

    int startX = mirrorColumns ? p.x + width - boxX - 1 : p.x + boxX;
    int row = mirrorRows ? top + boxH - 1 : top;
    int rowStep = mirrorRows ? -1 : 1;
    const WORD* op = words + rle::kHeaderWords;
    const WORD* end = words + wordCount;
    switch (bitsPerPixel) {
    case 15:
        blitDepth<Pixel15>(target, op, end, startX, row, rowStep, mirrorColumns);
        break;
    case 16:
        blitDepth<Pixel16>(target, op, end, startX, row, rowStep, mirrorColumns);
        break;
    case 24:
        blitDepth<Pixel24>(target, op, end, startX, row, rowStep, mirrorColumns);
        break;
    default:
        break;
    }
}
