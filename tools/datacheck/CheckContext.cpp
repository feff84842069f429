// The shared state of one data check.
#include "tools/datacheck/CheckContext.h"

#include <set>

#include "engine/core/ResourceRegistry.h"
#include "platform/Utf8.h"
#include "tools/datacheck/FatalCapture.h"

// Reads resources for the other checks and reports characters and texts that the fonts or the
// language lack, all into one shared report. readResource returns nothing once it has reported a
// missing or unreadable resource. readConfigFile builds on it but asks first whether the file
// exists, so its absence gives no finding.
std::optional<ReadBuffer> CheckContext::readResource(const NarrowString& name, const NarrowString& file) {
    CountedRef<Stream> stream = findResource(name);
    if (!stream) {
        report.add(file, 0, "not found");
        return std::nullopt;
    }
    ReadBuffer buffer;
    if (auto fatal = captureFatal([&] { buffer = readWholeStream(stream); })) {
        report.add(file, 0, *fatal);
        return std::nullopt;
    }
    return buffer;
}

std::optional<CheckContext::ConfigFile> CheckContext::readConfigFile(const NarrowString& file) {
    if (!resourceExists(file))
        return std::nullopt;
    std::optional<ReadBuffer> buffer = readResource(file, file);
    if (!buffer)
        return std::nullopt;
    // The lines must be made before the return moves the buffer away.
    std::vector<NumberedLine> lines = numberedLines(*buffer);
    return ConfigFile{std::move(*buffer), std::move(lines)};
}

void CheckContext::checkGlyphs(const WideString& text, const NarrowString& file, int line) {
    for (const auto& [fontName, font] : fonts) {
        // A set for each font names a repeated character once and lists them in code order.
        std::set<char16_t> missing;
        for (char16_t c : text)
            if (c >= 32 && !font->hasGlyph(c))
                missing.insert(c);
        if (missing.empty())
            continue;
        NarrowString list;
        for (char16_t c : missing)
            list += (list.empty() ? "" : ", ") + describeCharacter(c);
        report.add(file, line, "the " + fontName + " font cannot draw " + list);
    }
}

NarrowString describeCharacter(char16_t c) {
    // A surrogate half alone has no UTF-8 form; "?" stands in when the conversion gives nothing.
    return formatString("U+%04X '%s'", static_cast<unsigned>(c),
                        platform::utf16ToUtf8(WideString(1, c)).value_or("?").c_str());
}

void CheckContext::wantTexts(std::span<const char* const> keys, const NarrowString& what) {
    // Unset keys differ from an empty set, which would make every wanted text missing.
    if (!languageKeys)
        return;
    NarrowString missing;
    for (const char* key : keys)
        if (!languageKeys->count(key))
            missing += (missing.empty() ? "" : ", ") + NarrowString(key);
    if (!missing.empty())
        report.add(languageFile, 0, "no entry for the texts of " + what + ": " + missing);
}
