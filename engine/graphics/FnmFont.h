// FnmFont: a one-bit bitmap font read from an FNM file and drawn as point lists.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Stream.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"

// The format's limits: a glyph's width is one byte, and no line is taller than that either.
constexpr int kMaxFnmGlyphWidth = 255;
constexpr int kMaxFnmHeight = 255;

class FnmFont : public Font {
public:
    // Reads the whole stream and parses it; a damaged file ends in
    // "Invalid FNM font in <name>: <what is wrong>".
    void load(const CountedRef<Stream>& stream);
    // The same for the bytes of a whole file, named `name` in the fatal message.
    void loadBytes(std::vector<uint8_t> data, const NarrowString& name);

    Size measure(const WideString& text) override;
    void draw(Painter& painter, Point p, const WideString& text) override;
    // width + spacing for a character with a glyph, else the missing-glyph advance.
    int charAdvance(char16_t c) override;
    int height() override { return m_height; }

    int spacing() const { return m_spacing; }
    int missingAdvance() const { return m_missingAdvance; }
    int maxWidth() const { return m_maxWidth; }
    int glyphCount() const { return int(m_glyphs.size()); }
    bool hasGlyph(char16_t c) const { return m_glyphs.count(c) != 0; }

private:
    struct Glyph {
        int width = 0;
        uint32_t offset = 0;
    };

    void parse(const NarrowString& name);
    [[noreturn]] void reject(const NarrowString& name, const char* reason);

    int m_spacing = 0;
    int m_missingAdvance = 0;
    int m_height = 0;
    int m_maxWidth = 0;
    // The widest glyph the file really has: it sizes the point buffer, whatever the header claims.
    int m_widestGlyph = 0;
    std::map<char16_t, Glyph> m_glyphs;
    std::vector<uint8_t> m_data;
};
