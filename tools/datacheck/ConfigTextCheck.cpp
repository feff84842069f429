// Hand-written configuration text that the language reads legally but rarely as meant, and the parts
// a joined configuration file was built from.
#include <cstring>

#include "tools/datacheck/Checks.h"
#include "tools/datacheck/TextLines.h"

namespace {

constexpr char kPartComment[] = "; part ";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

size_t skipBlanks(const NarrowString& text, size_t at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// The escape letters of quoted values, each with what the pair stands for.
const char* escapedAs(char letter) {
    switch (letter) {
    case 't':
        return "a tab";
    case 'n':
        return "a line feed";
    case 'r':
        return "a carriage return";
    case '0':
        return "a zero byte, which ends the text";
    default:
        return nullptr;
    }
}

class ConfigLineCheck {
public:
    ConfigLineCheck(CheckContext& context, const NarrowString& file, const std::vector<NumberedLine>& lines,
                    const NumberedLine& line)
        : m_context(context), m_file(file), m_lines(lines), m_line(line) {}

    // Walks the line as the parser reads it: a comment ends it, a value token after "=" is skipped
    // whole (a quoted one checked for escapes), and every "}" is checked for what follows it.
    void check() {
        const NarrowString& text = m_line.text;
        size_t at = 0;
        while (at < text.size()) {
            char c = text[at];
            if (c == ';')
                return;
            if (c == '=')
                at = valueEnd(skipBlanks(text, at + 1));
            else if (c == '}')
                at = afterBrace(at + 1);
            else
                ++at;
        }
    }

private:
    void warn(const NarrowString& text) {
        reportConfigLine(m_context, m_file, m_lines, m_line.number, "warning: " + text);
    }

    // The position after the value token starting at `at`, as the parser reads it.
    size_t valueEnd(size_t at) {
        const NarrowString& text = m_line.text;
        if (at < text.size() && text[at] == '"') {
            size_t close = at + 1;
            while (close < text.size() && !(text[close] == '"' && text[close - 1] != '\\'))
                ++close;
            // An unclosed quote keeps the text as it stands: nothing is unescaped.
            if (close < text.size())
                checkEscapes(text.substr(at, close + 1 - at));
            return close + 1;
        }
        while (at < text.size() && !isBlank(text[at]) && text[at] != ';')
            ++at;
        return at;
    }

    // A single backslash before an escape letter: the value holds a control character, which a
    // path ("Img\new", "Terr\003") never means.
    void checkEscapes(const NarrowString& quoted) {
        for (size_t i = 1; i + 2 < quoted.size(); ++i) {
            if (quoted[i] != '\\')
                continue;
            const char letter = quoted[i + 1];
            if (const char* meaning = escapedAs(letter))
                warn(formatString("\"\\%c\" in %s is read as %s; write \"\\\\\" for a backslash", letter,
                                  quoted.c_str(), meaning));
            ++i;
        }
    }

    // A "}" moves the block of the lines that follow, not of its own line: text after it on the same
    // line still lands in the node the line started in (so "A { 0 {...} 1 {...} }" nests 1 in 0).
    size_t afterBrace(size_t at) {
        const NarrowString& text = m_line.text;
        size_t next = skipBlanks(text, at);
        if (next < text.size() && text[next] != '}' && text[next] != ';')
            warn("text after \"}\" on the same line stays in the block this line began in; start a new line "
                 "after the \"}\"");
        return next;
    }

    CheckContext& m_context;
    const NarrowString& m_file;
    const std::vector<NumberedLine>& m_lines;
    const NumberedLine& m_line;
};

} // namespace

NarrowString configPartOfLine(const std::vector<NumberedLine>& lines, int number) {
    const NumberedLine* part = nullptr;
    for (const NumberedLine& line : lines) {
        if (line.number >= number)
            break;
        if (line.text.compare(0, std::strlen(kPartComment), kPartComment) == 0)
            part = &line;
    }
    if (!part)
        return "";
    return part->text.substr(std::strlen(kPartComment)) + formatString(":%d", number - part->number);
}

void reportConfigLine(CheckContext& context, const NarrowString& file, const std::vector<NumberedLine>& lines,
                      int number, const NarrowString& text) {
    const NarrowString where = configPartOfLine(lines, number);
    context.report.add(file, number, where.empty() ? text : text + " (" + where + ")");
}

void warnConfigText(CheckContext& context, const NarrowString& file, const ReadBuffer& buffer) {
    const std::vector<NumberedLine> lines = numberedLines(buffer);
    for (const NumberedLine& line : lines)
        ConfigLineCheck(context, file, lines, line).check();
}
