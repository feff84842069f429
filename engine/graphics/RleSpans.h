// The opaque pixels of an S16 sprite decoded once into row spans, drawn on 16-bit surfaces by block moves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/SurfaceDescriptor.h"
#include "platform/Types.h"

// Busy pictures are thousands of short ops per screen, and interpreting them costs more than moving their
// pixels. A sprite of opaque pixels only (literals, runs, skips) is decoded into stretches of adjacent
// opaque pixels, so a row without holes is one move.
struct RleSpans {
    struct Span {
        int x;               // first column within the box row
        int count;           // pixels
        std::uint32_t pixel; // index of its first pixel in `pixels`
    };
    std::vector<std::uint32_t> rowFirst; // index of each stream row's first span, one more at the end
    std::vector<Span> spans;
    std::vector<WORD> pixels;
};

// The decoded spans of a checked sprite (header and op stream), or null when the sprite holds blended
// pixels or the decoded pixels would take more than four times the words' memory.
std::unique_ptr<RleSpans> decodeRleSpans(const std::vector<WORD>& words);

// Draws the spans as the interpreter draws the op stream on a 16-bit surface: stream row 0 at `row`, each
// next row `rowStep` further, columns from `startX` rightwards (leftwards with `mirrorColumns`).
void blitRleSpans16(const SurfaceDescriptor& target, const RleSpans& spans, int startX, int row, int rowStep,
                    bool mirrorColumns);
