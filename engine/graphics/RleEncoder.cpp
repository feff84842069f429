// RleSprite::build: encodes a surface into the S16 op stream (plain, alpha or screen kind).
#include <algorithm>
#include <vector>

#include "engine/core/FatalError.h"
#include "engine/graphics/RleSprite.h"

namespace {

// Turns a locked surface into a header followed by 16-bit ops, stored in the sprite's m_words.
// build picks a classifier and an encoding function by sprite kind; the classifier sorts each
// source pixel into a class and converts its value. Encoder then cuts a row into stretches of one
// class, and those into skips, runs and literals. Plain sprites cover the whole surface, while
// alpha and screen sprites are first trimmed to their bounding box.
enum class PixelClass { Transparent, Opaque, Translucent, Screen };

// The defaults describe a transparent pixel, which is what the classifiers return as {}. The
// format of value depends on kind: 4-4-4-4 for Translucent, 5-6-5 for Opaque and Screen.
struct SourcePixel {
    PixelClass kind = PixelClass::Transparent;
    WORD value = 0;
};

// Source bytes run blue, green, red. Bytes 255, 128, 64 give 31, 32 and 8, packed as 0x441F.
WORD to565(const BYTE* p) {
    return static_cast<WORD>((p[2] >> 3) << 11 | (p[1] >> 2) << 5 | (p[0] >> 3));
}

WORD to4444(const BYTE* p) {
    return static_cast<WORD>((p[3] >> 4) << 12 | (p[2] >> 4) << 8 | (p[1] >> 4) << 4 | (p[0] >> 4));
}

SourcePixel classifyPlain(const BYTE* p) {
    return {PixelClass::Opaque, to565(p)};
}

SourcePixel classifyAlpha(const BYTE* p) {
    // The limits match the four alpha bits of to4444: below 16 would become 0, and 240 upwards
    // would become 15. Translucent pixels therefore carry 1 to 14, and nearly solid ones keep the
    // finer 5-6-5 colour.
    if (p[3] < 16)
        return {};
    if (p[3] < 240)
        return {PixelClass::Translucent, to4444(p)};
    return {PixelClass::Opaque, to565(p)};
}

SourcePixel classifyScreen(const BYTE* p) {
    WORD value = to565(p);
    // Screen blending with black leaves the target unchanged, so such pixels can be skipped. The
    // test follows the reduction to 5-6-5, so a faint 7, 3, 7 also counts as black.
    if (value == 0)
        return {};
    return {PixelClass::Screen, value};
}

class Encoder {
public:
    Encoder(const SurfaceDescriptor& source, SourcePixel (*classify)(const BYTE*), int maxCount)
        : m_source(source), m_classify(classify), m_maxCount(maxCount) {}

    // The smallest rectangle of every pixel that is not transparent.
    Rect boundingBox() const {
        int left = m_source.width, top = m_source.height, right = -1, bottom = -1;
        for (int y = 0; y < m_source.height; ++y) {
            for (int x = 0; x < m_source.width; ++x) {
                if (m_classify(m_source.pixel(x, y)).kind == PixelClass::Transparent)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // right still holds its starting -1 when no visible pixel was found; the empty box then
        // makes encodeBoxed write no rows.
        if (right < 0)
            return {};
        return {left, top, right - left + 1, bottom - top + 1};
    }

    // Appends the ops of one row without a row terminator; the callers add that, because the two
    // encodings place it differently.
    void encodeRow(int y, int x0, int width, std::vector<WORD>& out) {
        m_row.resize(width);
        for (int i = 0; i < width; ++i)
            m_row[i] = m_classify(m_source.pixel(x0 + i, y));
        int i = 0;
        while (i < width) {
            int j = i;
            while (j < width && m_row[j].kind == m_row[i].kind)
                ++j;
            if (m_row[i].kind == PixelClass::Transparent) {
                // A transparent stretch that reaches the end of the row needs no op.
                if (j == width)
                    break;
                // A gap longer than one op can count is split: m_maxCount + 5 pixels become a full
                // skip and a skip of 5.
                for (int k = i; k < j; k += m_maxCount)
                    out.push_back(rle::opWord(rle::kSkip, std::min(m_maxCount, j - k)));
            } else {
                encodeStretch(i, j, out);
            }
            i = j;
        }
    }

private:
    // Counts equal values from k, stopping at end or cap. Comparing values is enough because the
    // caller passes a stretch of a single class.
    int runLength(int k, int end, int cap) const {
        int n = 1;
        while (k + n < end && n < cap && m_row[k + n].value == m_row[k].value)
            ++n;
        return n;
    }

    // Pixels [i, end) of one class: runs of at least 4 equal values, literals between them.
    void encodeStretch(int i, int end, std::vector<WORD>& out) {
        PixelClass kind = m_row[i].kind;
        int runOp = rle::kRunScreen;
        int literalOp = rle::kLiteralScreen;
        if (kind == PixelClass::Opaque) {
            runOp = rle::kRun565;
            literalOp = rle::kLiteral565;
        } else if (kind == PixelClass::Translucent) {
            runOp = rle::kRun4444;
            literalOp = rle::kLiteral4444;
        }
        int k = i;
        while (k < end) {
            int run = runLength(k, end, m_maxCount);
            // A run takes two words, plus a third if a literal has to be reopened after it. Three
            // equal pixels would gain nothing over staying in the literal, while four save a word.
            if (run >= 4) {
                out.push_back(rle::opWord(runOp, run));
                out.push_back(m_row[k].value);
                k += run;
                continue;
            }
            int start = k;
            // Stops where a run of 4 begins, so A A A B B B B B becomes a literal of 3 and a run
            // of 5. The first pixel has just failed the run test, so the literal is never empty.
            while (k < end && k - start < m_maxCount && runLength(k, end, 4) < 4)
                ++k;
            out.push_back(rle::opWord(literalOp, k - start));
            for (int m = start; m < k; ++m)
                out.push_back(m_row[m].value);
        }
    }

    // Held by reference: the descriptor, and the lock behind it, must outlive the encoder.
    const SurfaceDescriptor& m_source;
    SourcePixel (*m_classify)(const BYTE*);
    int m_maxCount;
    std::vector<SourcePixel> m_row;
};

std::vector<WORD> encodePlain(const SurfaceDescriptor& d) {
    std::vector<WORD> out{static_cast<WORD>(d.width), static_cast<WORD>(d.height), 0, 0,
                          static_cast<WORD>(d.width), static_cast<WORD>(d.height), 0};
    Encoder encoder(d, classifyPlain, rle::kMaxCount);
    for (int y = 0; y < d.height; ++y) {
        encoder.encodeRow(y, 0, d.width, out);
        // Here the last row is terminated too, before the end-of-sprite op; encodeBoxed puts the
        // row op only between rows.
        out.push_back(rle::kEndOfRow);
    }
    out.push_back(rle::kEndOfSprite);
    return out;
}

std::vector<WORD> encodeBoxed(const SurfaceDescriptor& d, SourcePixel (*classify)(const BYTE*),
                              WORD kindWord) {
    Encoder encoder(d, classify, rle::kMaxCount - 1);
    Rect box = encoder.boundingBox();
    std::vector<WORD> out{static_cast<WORD>(d.width),
                          static_cast<WORD>(d.height),
                          static_cast<WORD>(box.x),
                          static_cast<WORD>(box.y),
                          static_cast<WORD>(box.w),
                          static_cast<WORD>(box.h),
                          kindWord};
    for (int j = 0; j < box.h; ++j) {
        if (j > 0)
            out.push_back(rle::kEndOfRow);
        encoder.encodeRow(box.y + j, box.x, box.w, out);
    }
    out.push_back(rle::kEndOfSprite);
    return out;
}

} // namespace

void RleSprite::build(ISurface& source, int kind) {
    int bitsPerPixel = source.getBitsPerPixel();
    // The depth overrides the requested kind between plain and alpha, since classifyAlpha reads a
    // fourth byte and encodePlain expects three.
    if (kind == kSpritePlain && bitsPerPixel == 32)
        kind = kSpriteAlpha;
    else if (kind == kSpriteAlpha && bitsPerPixel == 24)
        kind = kSpritePlain;
    SurfaceLock lock(source);
    const SurfaceDescriptor& d = lock.descriptor();
    switch (kind) {
    case kSpritePlain:
        if (d.bytesPerPixel != 3)
            fatalError("Invalid pixel format for plain sprite (%d bit/pix)", d.bytesPerPixel);
        m_words = encodePlain(d);
        break;
    case kSpriteScreen:
        if (d.bytesPerPixel != 3 && d.bytesPerPixel != 4)
            fatalError("Invalid pixel format for screen sprite (%d bit/pix)", d.bytesPerPixel);
        m_words = encodeBoxed(d, classifyScreen, 2);
        break;
    default:
        if (d.bytesPerPixel != 4)
            fatalError("Invalid pixel format for alpha sprite (%d bit/pix)", bitsPerPixel);
        m_words = encodeBoxed(d, classifyAlpha, 0);
        break;
    }
    // Spans decoded from the former words would no longer match the new m_words.
    forgetSpans();
}
