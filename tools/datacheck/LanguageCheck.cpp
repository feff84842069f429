// The language file of the current language: what its reader needs and what the fonts can draw.
#include <map>
#include <set>

#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/TextLines.h"

namespace {

// Checks a language file line by line: three "*" header lines, then entries of a bracketed key
// followed by text. checkLanguage runs the game's reader over the file before LanguageLines sees
// it, because the text lines are glyph-checked through the character map. LanguageLines carries
// the open entry from line to line, so lines must come in file order and finish() must follow the
// last one. The keys found are left in the context for other checks.
constexpr int kHeaderLines = 3;

class LanguageLines {
public:
    LanguageLines(CheckContext& context, NarrowString file) : m_context(context), m_file(std::move(file)) {}

    void check(const NumberedWideLine& line) {
        const WideString& text = line.text;
        m_line = line.number;
        if (text[0] == u';')
            return;
        // Only the first three "*" lines count as header; a later one falls through and is treated
        // as ordinary text.
        if (text[0] == u'*' && m_headerLines < kHeaderLines) {
            header(text.substr(1));
            return;
        }
        if (text[0] == u'[') {
            entry(text);
            return;
        }
        if (!m_inEntry) {
            problem("text before the first entry");
            return;
        }
        // Set only by text lines, so an entry that holds nothing but ";" lines is still reported
        // as having no text.
        m_hasText = true;
        WideString mapped = text;
        mapCharacters(mapped);
        m_context.checkGlyphs(mapped, m_file, m_line);
    }

    // The last entry has no following key line to close it, so it is closed here.
    void finish() {
        finishEntry();
        if (m_headerLines < kHeaderLines)
            m_context.report.add(m_file, 0,
                                 formatString("the header has %d of its 3 \"*\" lines", m_headerLines));
    }

    int entryCount() const { return static_cast<int>(m_keys.size()); }
    std::set<NarrowString> keys() const {
        std::set<NarrowString> keys;
        for (const auto& entry : m_keys)
            keys.insert(entry.first);
        return keys;
    }

private:
    void problem(const NarrowString& text) { m_context.report.add(m_file, m_line, text); }

    void header(const WideString& rest) {
        if (m_inEntry)
            problem("header line after the first entry");
        ++m_headerLines;
        // The second header line is kept until the third arrives, since the two runs can only be
        // compared by length then.
        if (m_headerLines == 2)
            m_sources = rest;
        else if (m_headerLines == 3 && rest.size() != m_sources.size())
            problem("the character map's source and target runs differ in length, so it stays empty");
    }

    void entry(const WideString& text) {
        // Closes the previous entry while m_key and m_entryLine still describe it; they are
        // overwritten below.
        finishEntry();
        // Searching from the end lets a key contain "]": "[a]b]" gives "a]b". Without any "]" the
        // key is all that follows the "[".
        size_t close = text.rfind(u']');
        WideString key = close == WideString::npos ? text.substr(1) : text.substr(1, close - 1);
        m_inEntry = true;
        m_hasText = false;
        m_entryLine = m_line;
        m_key = toNarrow(key);
        if (key.empty()) {
            problem("empty key: the game stops with \"Empty identifier\"");
            return;
        }
        // emplace leaves an existing key alone, so every repetition is reported against the line
        // of the first occurrence, and entryCount() counts distinct keys.
        auto [at, inserted] = m_keys.emplace(m_key, m_line);
        if (!inserted)
            problem(formatString("key \"%s\" again (first at line %d); the later text wins", m_key.c_str(),
                                 at->second));
    }

    void finishEntry() {
        // An empty key was already reported by entry(), so it gets no second report here.
        if (m_inEntry && !m_hasText && !m_key.empty())
            m_context.report.add(m_file, m_entryLine, "entry \"" + m_key + "\" has no text");
        m_inEntry = false;
    }

    CheckContext& m_context;
    NarrowString m_file;
    int m_line = 0;
    int m_headerLines = 0;
    WideString m_sources;
    bool m_inEntry = false;
    bool m_hasText = false;
    int m_entryLine = 0;
    NarrowString m_key;
    std::map<NarrowString, int> m_keys;
};

} // namespace

int checkLanguageLines(CheckContext& context, const NarrowString& file, const ReadBuffer& buffer) {
    LanguageLines lines(context, file);
    for (const NumberedWideLine& line : numberedWideLines(buffer, 2))
        lines.check(line);
    lines.finish();
    // Replaces the keys held in the context. A caller reading a language other than the current
    // one must save and restore them, as keysOf does.
    context.languageKeys = lines.keys();
    return lines.entryCount();
}

void checkLanguage(CheckContext& context) {
    const NarrowString file = getSetting("CurLanguage", "English") + ".lng.txt";
    context.languageFile = file;
    std::optional<ReadBuffer> buffer = context.readResource(file, file);
    if (!buffer)
        return;
    if (!hasUnicodeSignature(*buffer)) {
        context.report.add(file, 0,
                           "no UTF-16 byte-order signature: the game stops with \"Expected Unicode text\"");
        return;
    }
    // The game's reader first, so that the character map the glyph check applies is the file's own.
    ReadBuffer copy = *buffer;
    auto fatal = captureFatal([&] { readLanguageText(copy, file); });
    if (fatal)
        context.report.add(file, 0, "the game's reading stops: " + *fatal);
    // Runs even if the game's reader stopped, so that the problems of single lines are reported as
    // well.
    context.textCount = checkLanguageLines(context, file, *buffer);
    // Where the game stops, no text of the file is there to look for.
    if (fatal)
        context.languageKeys.reset();
}
