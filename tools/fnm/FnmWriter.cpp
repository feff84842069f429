// FNM layout: little-endian header fields at fixed offsets, packed glyph entries, row-aligned bitmaps.
#include "tools/fnm/FnmWriter.h"

#include <cstdio>
#include <fstream>

namespace fnm {

namespace {

constexpr size_t kHeaderSize = 90;
constexpr size_t kDescriptionSize = 64;
constexpr size_t kEntrySize = 7;

void put16(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = uint8_t(value & 0xFF);
    out[at + 1] = uint8_t((value >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& out, size_t at, int64_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t((value >> (8 * i)) & 0xFF);
}

} // namespace

std::vector<uint8_t> layoutFnm(const CompiledFont& font) {
    size_t glyphCount = font.glyphs.size();
    size_t bitmapsStart = kHeaderSize + kEntrySize * glyphCount;
    size_t total = bitmapsStart;
    for (const GlyphCell& cell : font.glyphs)
        total += cell.bits.size();
    std::vector<uint8_t> out(total, 0);

    // The first 64 bytes are free for the reader; they name what the font was made from.
    std::string description = "FNM " + font.description;
    for (size_t i = 0; i < description.size() && i < kDescriptionSize - 1; ++i)
        out[i] = uint8_t(description[i]);
    put32(out, 64, font.pixelSize); // informational, unused by the reader
    put32(out, 68, font.baseline);  // informational, unused by the reader
    put16(out, 74, int(glyphCount));
    put16(out, 76, font.spacing);
    put16(out, 78, font.missingAdvance);
    put16(out, 80, font.height);
    put16(out, 82, font.maxWidth);
    put32(out, 86, 0); // no bytes between the header and the glyph table

    size_t entry = kHeaderSize;
    size_t bitmap = bitmapsStart;
    for (const GlyphCell& cell : font.glyphs) {
        put16(out, entry, cell.code);
        out[entry + 2] = uint8_t(cell.width);
        put32(out, entry + 3, int64_t(bitmap));
        std::copy(cell.bits.begin(), cell.bits.end(), out.begin() + std::ptrdiff_t(bitmap));
        entry += kEntrySize;
        bitmap += cell.bits.size();
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        file.close();
        if (!file) {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

} // namespace fnm
