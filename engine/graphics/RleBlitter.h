// The S16 op-stream interpreter that draws a sprite onto a 15-, 16- or 24-bit surface.
#pragma once

#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/graphics/RleSpans.h"
#include "engine/graphics/SurfaceDescriptor.h"
#include "platform/Types.h"

// Draws the sprite (header and op stream, already checked) with its header's top-left corner at `p`
// in the target's own grid. Other depths draw nothing. On 16 bits, `spans` (decoded from the same words)
// draw in place of the op stream.
void blitRleSprite(const SurfaceDescriptor& target, int bitsPerPixel, const WORD* words,
                   std::size_t wordCount, Point p, int mode, const RleSpans* spans = nullptr);

// Steps past one row of ops: the word after its end-of-row op, or null at the end of the sprite
// (or of the words).
const WORD* skipRleRow(const WORD* op, const WORD* end);
