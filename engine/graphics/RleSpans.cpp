// Decoding an opaque sprite's op stream into row spans, and drawing them on 16-bit surfaces.
#include "engine/graphics/RleSpans.h"

#include <algorithm>

#include "engine/graphics/RlePixels.h"
#include "engine/graphics/RleSprite.h"

namespace {

// Busy tiles decode to two to four times their words. Pictures of long runs would take far more, and the
// interpreter draws long runs quickly anyway: they keep the op stream, so the decoded pictures the image
// cache holds stay a small part of the game's memory.
constexpr std::size_t kMaxPixelsPerWord = 4;

bool isBlended(int code) {
    return code == rle::kLiteral4444 || code == rle::kRun4444 || code == rle::kLiteralScreen ||
           code == rle::kRunScreen;
}

// Opens a new span unless the pixels at `x` continue the row's last one.
void appendPixels(RleSpans& s, std::uint32_t rowStart, int x, int count) {
    if (s.spans.size() > rowStart) {
        RleSpans::Span& last = s.spans.back();
        if (last.x + last.count == x) {
            last.count += count;
            return;
        }
    }
    s.spans.push_back({x, count, static_cast<std::uint32_t>(s.pixels.size())});
}

// Decodes one row's ops into spans; returns the position after its end op, or 0 at the end of the sprite.
std::size_t decodeRow(const std::vector<WORD>& w, std::size_t pos, RleSpans& s) {
    const auto rowStart = static_cast<std::uint32_t>(s.spans.size());
    int x = 0;
    while (pos < w.size()) {
        WORD op = w[pos++];
        int code = op & 15;
        int count = (op >> 4) + 1;
        if (code == rle::kEnd)
            return count == 1 ? pos : 0;
        if (code == rle::kLiteral565) {
            appendPixels(s, rowStart, x, count);
            s.pixels.insert(s.pixels.end(), w.begin() + static_cast<long>(pos),
                            w.begin() + static_cast<long>(pos + count));
            pos += count;
        } else if (code == rle::kRun565) {
            appendPixels(s, rowStart, x, count);
            s.pixels.insert(s.pixels.end(), count, w[pos++]);
        }
        x += count;
    }
    return 0;
}

// The pixels k = first .. last of a span at column x lie inside the surface's `width` columns.
bool visible(int x, int count, int width, bool mirror, int& first, int& last) {
    if (mirror) {
        first = std::max(0, x - (width - 1));
        last = std::min(count - 1, x);
    } else {
        first = std::max(0, -x);
        last = std::min(count, width - x) - 1;
    }
    return first <= last;
}

void drawRow(BYTE* rowBits, int width, const RleSpans& s, std::uint32_t from, std::uint32_t to, int startX,
             bool mirror) {
    for (std::uint32_t i = from; i < to; ++i) {
        const RleSpans::Span& span = s.spans[i];
        const WORD* src = s.pixels.data() + span.pixel;
        int x = mirror ? startX - span.x : startX + span.x;
        int first, last;
        if (!visible(x, span.count, width, mirror, first, last))
            continue;
        if (!mirror) {
            rle_pixels::copy16(rowBits + (x + first) * 2, src + first, last - first + 1);
            continue;
        }
        BYTE* p = rowBits + (x - first) * 2;
        for (int k = first; k <= last; ++k, p -= 2)
            rle_pixels::store16(p, src[k]);
    }
}

} // namespace

std::unique_ptr<RleSpans> decodeRleSpans(const std::vector<WORD>& w) {
    if (w.size() <= rle::kHeaderWords)
        return nullptr;
    for (std::size_t pos = rle::kHeaderWords; pos < w.size();) {
        WORD op = w[pos++];
        int code = op & 15;
        if (isBlended(code))
            return nullptr;
        if (code == rle::kEnd && op != rle::kEndOfRow)
            break;
        if (code == rle::kLiteral565)
            pos += (op >> 4) + 1;
        else if (code == rle::kRun565)
            ++pos;
    }
    auto s = std::make_unique<RleSpans>();
    std::size_t pos = rle::kHeaderWords;
    while (pos) {
        s->rowFirst.push_back(static_cast<std::uint32_t>(s->spans.size()));
        pos = decodeRow(w, pos, *s);
        if (s->pixels.size() > kMaxPixelsPerWord * w.size())
            return nullptr;
    }
    s->rowFirst.push_back(static_cast<std::uint32_t>(s->spans.size()));
    s->pixels.shrink_to_fit();
    s->spans.shrink_to_fit();
    s->rowFirst.shrink_to_fit();
    return s;
}

void blitRleSpans16(const SurfaceDescriptor& target, const RleSpans& s, int startX, int row, int rowStep,
                    bool mirrorColumns) {
    const std::size_t rows = s.rowFirst.size() - 1;
    for (std::size_t r = 0; r < rows; ++r, row += rowStep) {
        if (row < 0 || row >= target.height)
            continue;
        drawRow(target.bits + static_cast<long>(row) * target.pitch, target.width, s, s.rowFirst[r],
                s.rowFirst[r + 1], startX, mirrorColumns);
    }
}
