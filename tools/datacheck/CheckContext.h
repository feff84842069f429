// CheckContext: what the checks of one device root share: the report, the pictures checked so far,
// the resource places the settings name, the loaded fonts and the counts for the summary.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/core/ReadBuffer.h"
#include "engine/graphics/FnmFont.h"
#include "tools/datacheck/DataReport.h"
#include "tools/datacheck/PictureCheck.h"
#include "tools/datacheck/TextLines.h"

struct CheckContext {
    explicit CheckContext(DataReport& r) : report(r), pictures(r) {}

    // The resource `name` read whole through the resource chains; a missing one is reported as
    // named by `file`, a failing read with the loader's text.
    std::optional<ReadBuffer> readResource(const NarrowString& name, const NarrowString& file);
    // A configuration file (ov.ini) whole and as numbered lines, for the checks that read it through
    // the game's loaders; nothing when the data set has none or its read fails (reported).
    struct ConfigFile {
        ReadBuffer buffer;
        std::vector<NumberedLine> lines;
    };
    std::optional<ConfigFile> readConfigFile(const NarrowString& file);
    // Reports the characters of `text` that a loaded font has no glyph for (the game draws them as
    // blank space). Control characters are not drawn and not checked.
    void checkGlyphs(const WideString& text, const NarrowString& file, int line);
    // Reports in one finding the keys that the language file has no entry for: "no entry for the
    // texts of <what>: key, key"; nothing when the game cannot read the language file.
    void wantTexts(std::span<const char* const> keys, const NarrowString& what);

    DataReport& report;
    PictureCheck pictures;

    // Resource folders (device paths ending in a backslash) and package files (device paths) of
    // the settings, common and per language, in file order.
    std::vector<WideString> folders;
    std::vector<WideString> packages;

    // The keys of the language file's entries; nothing when the game cannot read the file.
    std::optional<std::set<NarrowString>> languageKeys;
    // The language file's name, as the findings about it name it.
    NarrowString languageFile;

    // The fonts that loaded, by registry name.
    std::vector<std::pair<NarrowString, CountedRef<FnmFont>>> fonts;

    int formCount = 0;
    int textCount = 0;
    int animationCount = 0;
    int keyboardLayerCount = 0;
};

// "U+00E9 'é'"-style naming of one character for the report.
NarrowString describeCharacter(char16_t c);
