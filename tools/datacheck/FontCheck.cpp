// The two fonts of the game: found, readable, and able to draw every printable ASCII character.
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

struct FontEntry {
    const char* name;
    const char* file;
    FontRole role;
};

constexpr FontEntry kFonts[] = {{"Default", "Fonts\\arial.fnm", FontRole::Default},
                                {"Small", "Fonts\\small.fnm", FontRole::Other}};

// Every text the engine shows itself (digits, the keyboard's captions, numbers) is printable ASCII.
void checkAsciiGlyphs(CheckContext& context, const FontEntry& entry, FnmFont& font) {
    WideString missing;
    for (char16_t c = 32; c < 127; ++c)
        if (!font.hasGlyph(c))
            missing += c;
    if (!missing.empty())
        context.report.add(entry.file, 0, "no glyph for \"" + toNarrow(missing) + "\"");
    if (font.height() <= 0)
        context.report.add(entry.file, 0, "line height is 0");
}

} // namespace

void checkFonts(CheckContext& context) {
    bool allLoaded = true;
    for (const FontEntry& entry : kFonts) {
        if (!resourceExists(entry.file)) {
            context.report.add(entry.file, 0, NarrowString("not found (the ") + entry.name + " font)");
            allLoaded = false;
            continue;
        }
        CountedRef<FnmFont> font = makeRef<FnmFont>();
        if (auto fatal = captureFatal([&] { font->load(openResource(entry.file)); })) {
            context.report.add(entry.file, 0, *fatal);
            allLoaded = false;
            continue;
        }
        checkAsciiGlyphs(context, entry, *font);
        context.fonts.emplace_back(entry.name, font);
    }
    // The registry as start-up fills it: the widgets and the keyboard measure with its default font.
    for (const FontEntry& entry : kFonts)
        registerFont(entry.name, entry.file, entry.role);
    if (allLoaded) {
        if (auto fatal = captureFatal([] { loadFonts(); }))
            context.report.add("Fonts", 0, "the game's font loading stops: " + *fatal);
    }
}
