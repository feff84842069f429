// The settings file: reading its sections and settings, and rewriting it safely.
#include <vector>

#include "engine/core/FatalError.h"
#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"

namespace {

// Loads the settings file into the registry and writes the settings back. loadCfg passes each line
// that is not empty to interpretLine, which sends sections and sources to the chains and other
// key=value lines to the settings map. saveSettings reads the file again and changes only the
// lines that belong to settings, so loadCfg must have set the path before.
std::vector<NarrowString> readLines(const WideString& path) {
    ReadBuffer buffer = readWholeStream(openFileStream(toNarrow(path), 'r').get());
    std::vector<NarrowString> lines;
    while (!buffer.atEnd())
        lines.push_back(readLine(buffer));
    return lines;
}

// One line of the settings file; `chain` is the chain that "dir" and "package" lines feed.
void interpretLine(const NarrowString& line, CountedRef<SourceChain>& chain) {
    ResourceRegistry& r = resourceRegistry();
    // The line must not be empty, as its first character is read at once.
    if (line[0] == '[') {
        size_t close = line.find(']');
        if (close == NarrowString::npos)
            fatalError("Invalid CFG line: %s", line.c_str());
        chain = makeRef<SourceChain>();
        // For "[English]" the bracket is at 8 and the name is the 7 characters from 1. The chain
        // parameter is a reference, so the source lines that follow feed this section. A repeated
        // section name replaces the earlier chain.
        r.languageChains[line.substr(1, close - 1)] = chain;
        return;
    }
    // The first "=" splits the line, so "a=b=c" stores "b=c" under "a".
    size_t equals = line.find('=');
    if (equals == NarrowString::npos)
        return;
    NarrowString key = line.substr(0, equals);
    NarrowString value = line.substr(equals + 1);
    if (key == "dir") {
        chain->add(makeResourceSource(value, SourceKind::Folder));
    } else if (key == "package") {
        CountedRef<ResourceSource> source = makeResourceSource(value, SourceKind::Package);
        // Named by its path so that addResourceSource can replace it and removeResourceSource can
        // find it.
        source->setName(value);
        chain->add(source);
    } else {
        r.settings[key] = value;
    }
}

// The line index a setting is written to: the last line of that key, which is the one loading
// took its value from; -1 when no line has it.
int settingLine(const std::vector<NarrowString>& lines, const NarrowString& key) {
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const NarrowString& line = lines[i];
        size_t equals = line.find('=');
        // A section header is passed over even when its name contains "=", just as in loading.
        if (line.empty() || line[0] == '[' || equals == NarrowString::npos)
            continue;
        NarrowString lineKey = line.substr(0, equals);
        if (lineKey == key && lineKey != "dir" && lineKey != "package")
            return i;
    }
    return -1;
}

} // namespace

void loadCfg(const WideString& path) {
    ResourceRegistry& r = resourceRegistry();
    r.settingsPath = path;
    r.settings.clear();
    r.commonChain = makeRef<SourceChain>();
    r.languageChains.clear();
    r.currentLanguageChain.reset();
    // Lines before the first section header feed the common chain; interpretLine changes this
    // local at each header.
    CountedRef<SourceChain> chain = r.commonChain;
    for (const NarrowString& line : readLines(path)) {
        if (!line.empty())
            interpretLine(line, chain);
    }
}

NarrowString getSetting(const NarrowString& key, const NarrowString& defaultValue) {
    auto& settings = resourceRegistry().settings;
    auto it = settings.find(key);
    if (it == settings.end())
        it = settings.emplace(key, defaultValue).first;
    return it->second;
}

bool hasSetting(const NarrowString& key) {
    return resourceRegistry().settings.count(key) != 0;
}

void setSetting(const NarrowString& key, const NarrowString& value) {
    resourceRegistry().settings[key] = value;
}

void saveSettings() {
    ResourceRegistry& r = resourceRegistry();
    std::vector<NarrowString> lines = readLines(r.settingsPath);
    for (const auto& [key, value] : r.settings) {
        int index = settingLine(lines, key);
        // A new key can go at the end, whatever section that falls in, because loading puts the
        // settings of all sections into one map.
        if (index < 0)
            lines.push_back(key + "=" + value);
        else
            lines[index] = key + "=" + value;
    }
    NarrowString text;
    // Each line is written with CR LF, whatever ending it had when read.
    for (const NarrowString& line : lines)
        text += line + "\r\n";

    const WideString temporary = r.settingsPath + u".tmp";
    {
        // The block ends the guard's life before the move below, so the temporary file is closed
        // by then.
        CountedRef<FileStream> out = openFileStream(toNarrow(temporary), 'c');
        StreamGuard guard(out.get());
        out->write(text.data(), static_cast<std::uint32_t>(text.size()));
    }
    auto replace = r.replaceSettingsFile ? r.replaceSettingsFile : replaceFile;
    if (!replace(temporary, r.settingsPath))
        fatalErrorText("Write error in " + toNarrow(r.settingsPath));
}
