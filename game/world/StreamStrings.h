// Strings in saved data: a 16-bit little-endian length, then the bytes or UTF-16 units, no terminator.
#pragma once

#include "engine/core/Stream.h"

// The longest string saved data holds; writers cut longer texts there.
constexpr int kMaxStreamString = 255;

// Writes at most the first 255 characters (or units), so the length always matches what follows.
void writeString(Stream& stream, const NarrowString& text);
void writeWideString(Stream& stream, const WideString& text);
// The text up to its first NUL; a length above 255 is a damaged save ("String too long"), reported
// before anything after the length is read.
NarrowString readString(Stream& stream);
WideString readWideString(Stream& stream);
