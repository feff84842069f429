// The configuration language's line parser, value typing and writer.
#include "engine/core/ConfigParser.h"

#include <cmath>
#include <vector>

#include "engine/core/FatalError.h"

namespace {

bool isIdentifierChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

size_t skipBlanks(const NarrowString& line, size_t pos) {
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    return pos;
}

size_t skipDigits(const NarrowString& s, size_t pos) {
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
        ++pos;
    return pos;
}

// The digits are optional: an empty text and a lone "-" pass too, and parseValue then makes them
// an int, which atoi reads as 0.
bool isIntText(const NarrowString& s) {
    size_t pos = (!s.empty() && s[0] == '-') ? 1 : 0;
    return skipDigits(s, pos) == s.size();
}

// Each part may be missing, so "1.", ".5" and "-2.5E+3" all pass, and so does any int text. The
// forms that floatText writes, such as "3." and "1e999", depend on this.
bool isFloatText(const NarrowString& s) {
    size_t pos = (!s.empty() && s[0] == '-') ? 1 : 0;
    pos = skipDigits(s, pos);
    if (pos < s.size() && s[pos] == '.')
        pos = skipDigits(s, pos + 1);
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        pos = skipDigits(s, pos);
    }
    return pos == s.size();
}

// The token after "=": a quoted text up to its closing quote, or a word up to ';' or a blank.
NarrowString readValueToken(const NarrowString& line, size_t& pos) {
    pos = skipBlanks(line, pos);
    size_t start = pos;
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        // A backslash takes the next character with it, so an escaped backslash right before the
        // closing quote does not hide that quote.
        while (pos < line.size() && line[pos] != '"')
            pos += (line[pos] == '\\' && pos + 1 < line.size()) ? 2 : 1;
        // The closing quote stays in the token, since parseValue and unquoteString recognise a
        // quoted text by both quotes. Without a closing quote the token runs to the end of the
        // line.
        if (pos < line.size())
            ++pos;
    } else {
        while (pos < line.size() && line[pos] != ';' && !isBlank(line[pos]))
            ++pos;
    }
    NarrowString token = line.substr(start, pos - start);
    pos = skipBlanks(line, pos);
    return token;
}

// Takes the line by value because the marker is inserted into it; `pos` may equal the line's
// length, which puts the marker at the end.
[[noreturn]] void syntaxError(NarrowString line, size_t pos) {
    line.insert(pos, "<ERR>");
    fatalError("Sintax error in line: %s", line.c_str());
}

// One parser serves the whole buffer: the open block and the stack carry over from line to line,
// which lets a block span many lines.
class Parser {
public:
    explicit Parser(Dispatcher* node) : m_block(node) {}

    void parseLine(const NarrowString& line) {
        size_t pos = skipBlanks(line, 0);
        // Each line starts again at the open block, so a dotted path lasts no longer than its
        // line.
        m_current = m_block;
        while (pos < line.size())
            pos = runPass(line, pos);
    }

private:
    // One pass: an identifier, its blanks and the character that decides what it means.
    size_t runPass(const NarrowString& line, size_t pos) {
        size_t identEnd = pos;
        while (identEnd < line.size() && isIdentifierChar(line[identEnd]))
            ++identEnd;
        NarrowString ident = line.substr(pos, identEnd - pos);
        size_t at = skipBlanks(line, identEnd);
        // Guards against an endless loop on a character that means nothing. The default case
        // returns the same position, so for a line "?" the count climbs from 0 to 4 in four passes
        // and the fifth reports "<ERR>?". Blanks after the identifier count as progress and reset
        // it.
        if (at > identEnd)
            m_fruitless = 0;
        else if (m_fruitless > 3)
            syntaxError(line, at);
        char decider = at < line.size() ? line[at] : '\0';
        switch (decider) {
        case '.':
            // Only m_current moves down the path; m_block stays, so the next line is not affected.
            m_current = m_current->getOrCreateChild(ident);
            return at + 1;
        case '=':
            return assign(line, at + 1, ident);
        case ';':
            return line.size();
        case '{':
            // Saves the open block, not the node reached through dots: after "a.b {" the closing
            // brace returns to the block that held the line, not to a.
            m_stack.push_back(m_block);
            m_current = m_current->getOrCreateChild(ident);
            m_block = m_current;
            return at + 1;
        case '}':
            // A closing brace without an open block has no enclosing block to return to.
            if (m_stack.empty())
                syntaxError(line, at);
            m_block = m_stack.back();
            m_stack.pop_back();
            return at + 1;
        case '@':
            // The block is emptied but stays open, so assignments that follow fill it anew.
            m_block->clear();
            return at + 1;
        default:
            ++m_fruitless;
            return at;
        }
    }

    size_t assign(const NarrowString& line, size_t pos, const NarrowString& ident) {
        NarrowString token = readValueToken(line, pos);
        CountedRef<ConfigObject> existing = m_current->findChild(ident);
        // An existing value reads the token in its own type: an int given 2.7 becomes 2. A missing
        // name, or one that holds a block, gets a new value typed by its text.
        if (existing && existing->asValue())
            existing->asValue()->fromText(token);
        else
            m_current->setChild(ident, parseValue(token).get());
        return pos;
    }

    CountedRef<Dispatcher> m_block;
    CountedRef<Dispatcher> m_current;
    std::vector<CountedRef<Dispatcher>> m_stack;
    int m_fruitless = 0;
};

NarrowString floatText(float value) {
    // "%g" would print a word that isFloatText rejects. 1e999 is beyond the range of a double, so
    // atof turns it back into infinity.
    if (std::isinf(value))
        return value > 0 ? "1e999" : "-1e999";
    // Nine significant digits are enough to bring any finite float back exactly: 0.1 is written as
    // 0.100000001.
    NarrowString text = formatString("%.9g", static_cast<double>(value));
    // "%g" drops the point of a whole number; without it the text would read back as an "int".
    if (isIntText(text))
        text += '.';
    return text;
}

NarrowString valueText(const ConfigValue& value) {
    float f;
    // Succeeds for float values alone. They bypass toText, whose "%g" keeps just six digits.
    if (value.getFloat(f))
        return floatText(f);
    return value.toText();
}

void writeNode(const Dispatcher& node, const NarrowString& indent, NarrowString& out) {
    for (const NarrowString& name : node.childNames()) {
        CountedRef<ConfigObject> child = node.findChild(name);
        if (ConfigValue* value = child->asValue()) {
            out += indent + name + " = " + valueText(*value) + "\r\n";
        } else {
            out += indent + name + " {\r\n";
            // A child that is not a value must be a Dispatcher, as the pointer is used unchecked.
            // Each level adds four blanks of indent.
            writeNode(*child->asDispatcher(), indent + "    ", out);
            out += indent + "}\r\n";
        }
    }
}

} // namespace

void parseConfig(Dispatcher* node, ReadBuffer& buffer) {
    if (!node || (node->refCount() == 0 && !node->isStatic()))
        fatalError("Configuration parsed into a node that nobody holds");
    Parser parser(node);
    while (buffer.position < buffer.size())
        parser.parseLine(readLine(buffer));
}

CountedRef<ConfigValue> parseValue(const NarrowString& token) {
    CountedRef<ConfigValue> value;
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        value = createValue(kTypeString);
        // The int test must come before the float test, because every int text also passes as a
        // float.
        value->fromText(token);
    } else if (isIntText(token)) {
        value = createValue(kTypeInt);
        value->fromText(token);
    } else if (isFloatText(token)) {
        value = createValue(kTypeFloat);
        value->fromText(token);
    } else {
        value = createValue(kTypeString);
        value->setString(token);
    }
    return value;
}

NarrowString writeConfig(const Dispatcher& node) {
    NarrowString out;
    writeNode(node, "", out);
    return out;
}
