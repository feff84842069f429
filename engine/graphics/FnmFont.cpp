// FNM parsing with every size and offset checked against the file, measuring and point-list drawing.
#include "engine/graphics/FnmFont.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/FatalError.h"
#include "engine/graphics/Painter.h"

namespace {

// Turns the bytes of an FNM file into a glyph map and draws text from it. Loading keeps the whole
// file in memory, and parse() checks the header, the table and each bitmap range before storing a
// glyph, which holds only a width and an offset into those bytes. Measuring and drawing therefore
// depend on m_data staying unchanged for as long as the glyphs exist. A failed check empties the
// font and ends in a fatal error.
constexpr size_t kGlyphCountAt = 74;
constexpr size_t kSpacingAt = 76;
constexpr size_t kMissingAdvanceAt = 78;
constexpr size_t kHeightAt = 80;
constexpr size_t kMaxWidthAt = 82;
constexpr size_t kTableSkipAt = 86;
constexpr size_t kHeaderSize = 90;
constexpr size_t kEntrySize = 7;

int read16(const std::vector<uint8_t>& data, size_t at) {
    // The cast through int16_t keeps the sign: bytes FF FF read as -1, so spacing and the
    // missing-glyph advance can be negative.
    return int16_t(uint16_t(data[at] | data[at + 1] << 8));
}

uint16_t readU16(const std::vector<uint8_t>& data, size_t at) {
    return uint16_t(data[at] | data[at + 1] << 8);
}

int32_t read32(const std::vector<uint8_t>& data, size_t at) {
    // Each byte is widened to unsigned before shifting, so a high byte of 0x80 or more does not
    // overflow a signed int.
    return int32_t(uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
                   uint32_t(data[at + 3]) << 24);
}

int rowBytes(int width) {
    // Rows are padded to whole bytes: a width of 8 takes 1 byte, 9 takes 2.
    return (width + 7) / 8;
}

} // namespace

void FnmFont::load(const CountedRef<Stream>& stream) {
    std::vector<uint8_t> data(stream->size());
    {
        StreamGuard guard(stream);
        stream->seek(0);
        stream->read(data.data(), std::uint32_t(data.size()));
    }
    loadBytes(std::move(data), stream->name());
}

void FnmFont::loadBytes(std::vector<uint8_t> data, const NarrowString& name) {
    m_glyphs.clear();
    m_data = std::move(data);
    parse(name);
}

void FnmFont::reject(const NarrowString& name, const char* reason) {
    // Emptied before the fatal call, so no glyph is left pointing into rejected data.
    m_glyphs.clear();
    m_data.clear();
    fatalError("Invalid FNM font in %s: %s", name.c_str(), reason);
}

void FnmFont::parse(const NarrowString& name) {
    const uint64_t size = m_data.size();
    if (size < kHeaderSize)
        reject(name, "header cut short");
    int count = readU16(m_data, kGlyphCountAt);
    m_spacing = read16(m_data, kSpacingAt);
    m_missingAdvance = read16(m_data, kMissingAdvanceAt);
    m_height = read16(m_data, kHeightAt);
    m_maxWidth = read16(m_data, kMaxWidthAt);
    int32_t skip = read32(m_data, kTableSkipAt);
    if (m_height < 1 || m_height > kMaxFnmHeight)
        reject(name, "height out of range");
    if (m_maxWidth < 0 || m_maxWidth > kMaxFnmGlyphWidth)
        reject(name, "maximum glyph width out of range");
    // Summed in 64 bits so that a huge skip cannot wrap past the check. With skip 0 and 2 glyphs
    // the file needs at least 90 + 14 = 104 bytes.
    if (skip < 0 || kHeaderSize + uint64_t(skip) + kEntrySize * uint64_t(count) > size)
        reject(name, "glyph table outside the file");

    // Reset here because the same font object can be loaded again.
    m_widestGlyph = 0;
    size_t entry = kHeaderSize + size_t(skip);
    for (int i = 0; i < count; ++i, entry += kEntrySize) {
        char16_t code = readU16(m_data, entry);
        int width = m_data[entry + 2];
        int32_t offset = read32(m_data, entry + 3);
        char reason[96];
        if (width > m_maxWidth) {
            std::snprintf(reason, sizeof reason, "glyph U+%04X wider than the maximum width", unsigned(code));
            reject(name, reason);
        }
        // A glyph 9 wide in a font 12 high takes 2 * 12 = 24 bytes.
        uint64_t bytes = uint64_t(rowBytes(width)) * uint64_t(m_height);
        if (bytes > 0 && (offset < 0 || uint64_t(offset) + bytes > size)) {
            std::snprintf(reason, sizeof reason, "glyph U+%04X bitmap outside the file", unsigned(code));
            reject(name, reason);
        }
        // A later entry for the same character replaces an earlier one.
        m_glyphs[code] = Glyph{width, uint32_t(offset)};
        m_widestGlyph = std::max(m_widestGlyph, width);
    }
}

int FnmFont::charAdvance(char16_t c) {
    auto it = m_glyphs.find(c);
    return it == m_glyphs.end() ? m_missingAdvance : it->second.width + m_spacing;
}

Size FnmFont::measure(const WideString& text) {
    int width = 0;
    // Spacing is counted after the last glyph too: two glyphs 5 wide with spacing 1 measure 12.
    for (char16_t c : text)
        width += charAdvance(c);
    return {width, m_height};
}

void FnmFont::draw(Painter& painter, Point p, const WideString& text) {
    // Room for every pixel of the widest glyph, so one buffer serves each character in turn.
    std::vector<ColoredPoint> points(size_t(m_height) * size_t(m_widestGlyph));
    const DWORD color = painter.nativeColor();
    int x = p.x;
    for (char16_t c : text) {
        auto it = m_glyphs.find(c);
        if (it == m_glyphs.end()) {
            x += m_missingAdvance;
            continue;
        }
        const Glyph& glyph = it->second;
        const int stride = rowBytes(glyph.width);
        const uint8_t* bits = m_data.data() + glyph.offset;
        int count = 0;
        // Rows run top to bottom with the leftmost pixel in the highest bit: k = 9 tests 0x40 of
        // the row's second byte.
        for (int r = 0; r < m_height; ++r, bits += stride)
            for (int k = 0; k < glyph.width; ++k)
                if (bits[k / 8] & (0x80 >> (k % 8)))
                    points[size_t(count++)] = ColoredPoint{x + k, p.y + r, color};
        // A glyph without set pixels, such as a blank, draws nothing but still advances x.
        if (count > 0)
            painter.drawPoints(count, points.data(), kPointsCurrent);
        // Must match charAdvance, or drawn text would drift from its measured width.
        x += glyph.width + m_spacing;
    }
}
