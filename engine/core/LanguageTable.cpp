// The language file reader, the character map and translation.
#include "engine/core/LanguageTable.h"

#include <map>

#include "engine/core/FatalError.h"
#include "engine/core/ResourceRegistry.h"

namespace {

struct LanguageTable {
    std::map<NarrowString, WideString> texts;
    std::map<char16_t, char16_t> characterMap;
    NarrowString name;
    NarrowString file;
};

LanguageTable& table() {
    static LanguageTable t;
    return t;
}

constexpr char16_t kSignature = 0xFEFF;
constexpr int kHeaderLines = 3;

// Units pair up by position: "ab" with "xy" maps a to x and b to y. Lists of different length
// leave the map empty, so texts stay unchanged; for a repeated source unit the last pair wins.
void buildCharacterMap(const WideString& sources, const WideString& targets) {
    auto& map = table().characterMap;
    map.clear();
    if (sources.size() != targets.size())
        return;
    for (size_t i = 0; i < sources.size(); ++i)
        map[sources[i]] = targets[i];
}

// Reads the lines of a language file after its signature.
class LanguageReader {
public:
    explicit LanguageReader(const NarrowString& fileName) : m_fileName(fileName) {}

    void addLine(const WideString& line) {
        if (line.empty() || line[0] == u';')
            return;
        // Only the first three lines starting with '*' are header lines; a later one is ordinary
        // text of the current entry.
        if (line[0] == u'*' && m_headerLines < kHeaderLines) {
            readHeaderLine(line.substr(1));
            return;
        }
        if (line[0] == u'[') {
            // The entry before is stored now, while m_key still holds its key.
            finishEntry();
            // The last bracket ends the key, so a key may contain ']' itself. In "[Ok]" it is at
            // 3, and 2 units from 1 give "Ok"; without a closing bracket the rest of the line is
            // the key.
            size_t close = line.rfind(u']');
            WideString key = close == WideString::npos ? line.substr(1) : line.substr(1, close - 1);
            if (key.empty())
                fatalError("Empty identifier in %s", m_fileName.c_str());
            m_key = toNarrow(key);
            return;
        }
        // The break goes between lines only: "One" and "Two" become "One\nTwo". Blank lines never
        // get here, so they add no break.
        if (!m_text.empty())
            m_text += u'\n';
        m_text += line;
    }

    // An entry without text is not stored: its key then translates to itself.
    void finishEntry() {
        if (!m_text.empty()) {
            // Characters are mapped once, when the text is stored, so translate returns it as it
            // is. The header therefore has to come before the entries it should affect. A repeated
            // key replaces the earlier text.
            mapCharacters(m_text);
            table().texts[m_key] = m_text;
        }
        m_text.clear();
    }

private:
    // The first header line is only counted; the second gives the source units, and the third
    // their replacements.
    void readHeaderLine(const WideString& rest) {
        ++m_headerLines;
        if (m_headerLines == 2)
            m_sources = rest;
        else if (m_headerLines == 3)
            buildCharacterMap(m_sources, rest);
    }

    NarrowString m_fileName;
    int m_headerLines = 0;
    WideString m_sources;
    NarrowString m_key;
    WideString m_text;
};

} // namespace

char16_t readWideUnit(ReadBuffer& buffer) {
    // The first test catches a position past the end before the difference is used.
    if (buffer.position >= buffer.size() || buffer.size() - buffer.position < 2) {
        buffer.position = buffer.size();
        return 0;
    }
    auto low = static_cast<unsigned char>(buffer.bytes[buffer.position]);
    auto high = static_cast<unsigned char>(buffer.bytes[buffer.position + 1]);
    buffer.position += 2;
    // The low byte comes first: 0x41, 0x04 gives 0x0441.
    return static_cast<char16_t>(low | high << 8);
}

// A last line without LF is returned as well. An empty result can be a blank line or the end, so
// callers test the buffer, not the line.
WideString readWideLine(ReadBuffer& buffer) {
    WideString line;
    // A lone trailing byte is the end, not a character.
    while (buffer.position < buffer.size() && buffer.size() - buffer.position >= 2) {
        char16_t unit = readWideUnit(buffer);
        if (unit == u'\n')
            break;
        if (unit != u'\r')
            line += unit;
    }
    return line;
}

void readLanguageText(ReadBuffer& buffer, const NarrowString& fileName) {
    table().texts.clear();
    // Checked before the signature is read: a file of 0 or 1 bytes has none.
    if (buffer.size() < 2 || readWideUnit(buffer) != kSignature)
        fatalError("Expected Unicode text in <%s>", fileName.c_str());
    LanguageReader reader(fileName);
    // Each call consumes at least one unit, so the loop ends; a single byte left over stops it
    // too.
    while (buffer.size() - buffer.position >= 2)
        reader.addLine(readWideLine(buffer));
    // No '[' line follows the last entry, so it has to be stored here.
    reader.finishEntry();
}

void loadLanguage(const NarrowString& fileName) {
    LanguageTable& t = table();
    t.name = fileName.substr(0, fileName.find('.'));
    t.file = fileName;
    // The language's resource chain must be selected before the file is opened through it. For
    // "English.lng.txt" the name is "English", up to the first dot.
    selectLanguage(t.name);
    t.texts.clear();
    ReadBuffer buffer = readWholeStream(openResource(fileName));
    readLanguageText(buffer, fileName);
    // Reached only after the file was read: a fatal error never returns, so a language that failed
    // to load is not recorded.
    setSetting("CurLanguage", t.name);
    saveSettings();
}

WideString translate(const NarrowString& key) {
    const auto& texts = table().texts;
    auto it = texts.find(key);
    return it == texts.end() ? toWide(key) : it->second;
}

// Key "Open" with context "Door" tries "Open|Door", then "Open", and finally gives "Open" itself.
WideString translate(const NarrowString& key, const NarrowString& context) {
    const auto& texts = table().texts;
    auto it = texts.find(key + "|" + context);
    return it == texts.end() ? translate(key) : it->second;
}

void mapCharacters(WideString& text) {
    const auto& map = table().characterMap;
    if (map.empty())
        return;
    // Each unit is replaced at most once and the result is not looked up again, so a map can swap
    // two characters.
    for (char16_t& unit : text) {
        auto it = map.find(unit);
        if (it != map.end())
            unit = it->second;
    }
}

NarrowString currentLanguageName() {
    return table().name;
}

NarrowString currentLanguageFile() {
    return table().file;
}

void resetLanguageTable() {
    table() = LanguageTable();
}
