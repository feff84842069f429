// Named character sets and code ranges for the font compiler.
#include "tools/fnm/CharacterSet.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/CodePage.h"

namespace fnm {

namespace {

void addRange(std::vector<char16_t>& codes, unsigned first, unsigned last) {
    for (unsigned c = first; c <= last; ++c)
        codes.push_back(char16_t(c));
}

// Every printable character of the game's code page, as the UTF-16 codes the texts carry: the bytes
// 0x80..0x9F become their own Unicode characters; the five bytes the code page leaves undefined (they
// convert to C1 controls) are left out.
void addCp1252(std::vector<char16_t>& codes) {
    for (unsigned b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F)
            continue;
        char byte = char(b);
        char16_t unit = 0;
        if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &unit, 1) != 1)
            continue;
        if (unit >= 0x80 && unit < 0xA0)
            continue;
        codes.push_back(unit);
    }
}

bool parseCode(const std::string& text, unsigned& code) {
    std::string digits = text;
    int base = 10;
    if (digits.size() > 2 && (digits.compare(0, 2, "U+") == 0 || digits.compare(0, 2, "u+") == 0 ||
                              digits.compare(0, 2, "0x") == 0 || digits.compare(0, 2, "0X") == 0)) {
        digits = digits.substr(2);
        base = 16;
    }
    if (digits.empty() || digits.size() > 8)
        return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(digits.c_str(), &end, base);
    if (*end != '\0' || value > 0xFFFF)
        return false;
    code = unsigned(value);
    return true;
}

bool addItem(std::vector<char16_t>& codes, const std::string& item) {
    if (item == "ascii") {
        addRange(codes, 0x20, 0x7E);
        return true;
    }
    if (item == "latin1") {
        addRange(codes, 0x20, 0x7E);
        addRange(codes, 0xA0, 0xFF);
        return true;
    }
    if (item == "cp1252") {
        addCp1252(codes);
        return true;
    }
    size_t dash = item.find('-');
    unsigned first = 0;
    unsigned last = 0;
    if (dash == std::string::npos) {
        if (!parseCode(item, first))
            return false;
        last = first;
    } else if (!parseCode(item.substr(0, dash), first) || !parseCode(item.substr(dash + 1), last) ||
               last < first) {
        return false;
    }
    addRange(codes, first, last);
    return true;
}

} // namespace

std::optional<std::vector<char16_t>> parseCharacterSet(const std::string& spec, std::string& error) {
    std::vector<char16_t> codes;
    std::stringstream items(spec);
    std::string item;
    bool any = false;
    while (std::getline(items, item, ',')) {
        if (item.empty())
            continue;
        if (!addItem(codes, item)) {
            error = "unknown character set or range: " + item;
            return std::nullopt;
        }
        any = true;
    }
    if (!any) {
        error = "empty character set";
        return std::nullopt;
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // A zero code would be a terminator in the game's texts; it never has a glyph.
    if (!codes.empty() && codes.front() == 0)
        codes.erase(codes.begin());
    return codes;
}

const char* characterSetHelp() {
    return "                   cp1252   the printable characters of Windows-1252 (the default)\n"
           "                   latin1   U+0020-U+007E and U+00A0-U+00FF\n"
           "                   ascii    U+0020-U+007E\n"
           "                   U+XXXX or U+XXXX-U+YYYY (also 0xXXXX or decimal): one code or a range of "
           "codes\n"
           "                   Items are separated by commas, e.g. --chars cp1252,U+0400-U+045F\n";
}

} // namespace fnm
