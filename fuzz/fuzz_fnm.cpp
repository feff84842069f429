// Fuzzes the FNM font reader: the input is a font file; a font that loads measures and draws every
// character its table lists onto a small screen.
#include <cstdint>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/FnmFont.h"
#include "engine/graphics/ISurfaceSoft.h"
#include "engine/graphics/Painter.h"
#include "fuzz/FuzzFatal.h"

namespace {

// The character codes of the glyph table, read the way the font reads them (it loaded, so the table
// lies inside the file).
std::u16string tableCodes(const std::uint8_t* data, size_t size) {
    std::u16string codes;
    unsigned count = unsigned(data[74] | data[75] << 8);
    std::uint32_t skip = std::uint32_t(data[86] | data[87] << 8 | data[88] << 16 | unsigned(data[89]) << 24);
    for (unsigned i = 0; i < count; ++i) {
        size_t at = 90 + size_t(skip) + 7 * size_t(i);
        if (at + 7 > size)
            __builtin_trap();
        codes.push_back(char16_t(data[at] | data[at + 1] << 8));
    }
    return codes + u"\uFFFF ";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        CountedRef<MemoryStream> file = MemoryStream::create("fuzz.fnm");
        file->write(data, static_cast<std::uint32_t>(size));
        CountedRef<FnmFont> font = makeRef<FnmFont>();
        font->load(file);
        std::u16string text = tableCodes(data, size);
        Size measured = font->measure(text);
        if (measured.h != font->height())
            __builtin_trap();
        CountedRef<ISurfaceSoft> screen = makeRef<ISurfaceSoft>();
        screen->setFormat({64, 48}, 16);
        CountedRef<Painter> painter = createSoftwarePainter(screen);
        painter->setColor(0xFFFFFFFF);
        font->draw(*painter, {-3, -2}, text);
    });
    return 0;
}
