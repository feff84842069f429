// Typed configuration values.
#include "engine/core/ConfigValue.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Raw character and escape letter, in the language's order.
constexpr char kEscapes[6][2] = {{'\\', '\\'}, {'"', '"'},  {'\t', 't'},
                                 {'\n', 'n'},  {'\r', 'r'}, {'\0', '0'}};

} // namespace

const char* valueTypeName(int type) {
    switch (type) {
    case kTypeInt:
        return "int";
    case kTypeFloat:
        return "float";
    case kTypeString:
        return "String";
    case kTypeObject:
        return "Object";
    default:
        return "?";
    }
}

bool ConfigValue::getObject(CountedRef<ConfigObject>& out) const {
    // Clears `out` even on failure, unlike the other default getters, which leave it untouched.
    out.reset();
    return false;
}

bool IntValue::getInt(int& out) const {
    out = m_value;
    return true;
}
bool IntValue::setInt(int v) {
    m_value = v;
    return true;
}
NarrowString IntValue::toText() const {
    return std::to_string(m_value);
}
void IntValue::fromText(const NarrowString& text) {
    // atoi stops at the first character that does not fit: "2.7" gives 2, and a text without
    // leading digits gives 0.
    m_value = std::atoi(text.c_str());
}

bool FloatValue::getFloat(float& out) const {
    out = m_value;
    return true;
}
bool FloatValue::setFloat(float v) {
    m_value = v;
    return true;
}
NarrowString FloatValue::toText() const {
    // Six significant digits, so 1234567 comes out as 1.23457e+06. The configuration writer
    // formats floats itself for that reason.
    return formatString("%g", static_cast<double>(m_value));
}
void FloatValue::fromText(const NarrowString& text) {
    m_value = static_cast<float>(std::atof(text.c_str()));
}

bool StringValue::getString(NarrowString& out) const {
    out = m_value;
    return true;
}
bool StringValue::setString(const NarrowString& v) {
    m_value = v;
    return true;
}
NarrowString StringValue::toText() const {
    // The quotes keep the type: the string 12 is written as "12" and parses back as a String, not
    // an int.
    return quoteString(m_value);
}
void StringValue::fromText(const NarrowString& text) {
    m_value = unquoteString(text);
}

CountedRef<ConfigValue> createValue(int type) {
    switch (type) {
    case kTypeInt:
        return makeRef<IntValue>();
    case kTypeFloat:
        return makeRef<FloatValue>();
    case kTypeString:
        return makeRef<StringValue>();
    default:
        return nullptr;
    }
}

// Line breaks have to be escaped because the parser works line by line, and the backslash itself
// so that the result can be undone without ambiguity.
NarrowString quoteString(const NarrowString& raw) {
    NarrowString out = "\"";
    for (char c : raw) {
        bool escaped = false;
        for (const auto& e : kEscapes) {
            if (c == e[0]) {
                out += '\\';
                out += e[1];
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out += c;
    }
    out += '"';
    return out;
}

NarrowString unquoteString(const NarrowString& text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return text;
    NarrowString out;
    const size_t end = text.size() - 1;
    for (size_t i = 1; i < end; ++i) {
        char c = text[i];
        // The bound keeps the closing quote from being taken as an escape letter; a backslash
        // right before it is copied as it stands.
        if (c == '\\' && i + 1 < end) {
            char letter = text[i + 1];
            bool replaced = false;
            for (const auto& e : kEscapes) {
                if (letter == e[1]) {
                    out += e[0];
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                // Together with the loop's own step this passes over both characters, so an
                // escaped backslash followed by n gives a backslash and an n, not a line break.
                ++i;
                continue;
            }
        }
        // An unknown escape keeps its backslash, and the letter after it is copied on the next
        // turn.
        out += c;
    }
    return out;
}
