// Lays a compiled font out as the bytes of an FNM file and writes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fnm/GlyphRasterizer.h"

namespace fnm {

// The whole file: a 90-byte header, the 7-byte glyph entries ascending by code, then the bitmaps.
std::vector<uint8_t> layoutFnm(const CompiledFont& font);

// Writes through a temporary file beside the target and renames it over the target, so an
// interrupted build never leaves half a font. Returns false and sets `error` on failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

} // namespace fnm
