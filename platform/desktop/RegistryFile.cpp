// Parsing the registry's text file.
#include "platform/desktop/RegistryFile.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/desktop/Registry.h"

namespace platform {

namespace {

// Turns the registry's text into a flat list of values and answers lookups in it. Loading reads
// the whole file and parses it line by line; a good line becomes a value holding the bytes a
// program will read, and a bad one becomes a numbered problem without stopping the rest. Keys are
// not stored on their own: they exist only through the paths of the values, which each lookup
// scans.
constexpr const char* kRoots[] = {"HKEY_LOCAL_MACHINE"};

std::vector<std::string> splitFields(const std::string& line) {
    // Key, name and type end at a tab; the data is the rest of the line, tabs included.
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < 3) {
        size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            break;
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // Added even when empty, so a line ending right after its third tab still has four fields,
    // while one with fewer tabs has fewer and is refused.
    fields.push_back(line.substr(start));
    return fields;
}

bool knownRoot(const std::string& key) {
    // Without a backslash find gives npos and the whole key is taken, so a bare root passes. The
    // full first component is compared, so a longer name that merely starts like a root does not.
    std::string root = key.substr(0, key.find('\\'));
    for (const char* known : kRoots)
        if (registryNamesEqual(root, known))
            return true;
    return false;
}

std::string trimKey(std::string key) {
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    return key;
}

std::optional<DWORD> parseDword(const std::string& text) {
    int base = 10;
    std::string digits = text;
    // A bare "0x" is too short for this branch; it is read as decimal, stops at the 'x' and is
    // refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.erase(0, 2);
    }
    DWORD value = 0;
    // from_chars skips no blanks and takes no sign for an unsigned type. It reports 4294967296 as
    // out of range, and "12ab" leaves the end short of the last character.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

// Fills `value` from one line, or returns what is wrong with it.
std::optional<std::string> parseLine(const std::string& line, RegistryValue& value) {
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() != 4)
        return "expected key, name, type and data separated by tabs";
    value.key = trimKey(fields[0]);
    if (!knownRoot(value.key))
        return "unknown root key";
    value.name = fields[1] == "@" ? "" : fields[1];
    if (fields[2] == "REG_SZ") {
        value.type = REG_SZ;
        value.data.assign(fields[3].begin(), fields[3].end());
        // "abc" is stored as 4 bytes and an empty string as 1.
        value.data.push_back(0);
        return std::nullopt;
    }
    if (fields[2] == "REG_DWORD") {
        auto number = parseDword(fields[3]);
        if (!number)
            return "REG_DWORD data is not a 32-bit number";
        value.type = REG_DWORD;
        // Lowest byte first on any host: 0x12345678 is stored as 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            value.data.push_back(BYTE(*number >> (8 * i)));
        return std::nullopt;
    }
    return "unknown type '" + fields[2] + "'";
}

} // namespace

bool registryNamesEqual(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for a negative char other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

RegistryFile RegistryFile::parse(const std::string& text) {
    RegistryFile file;
    std::istringstream in(text);
    std::string line;
    // Comments and blank lines are counted too, so the reported number is the line's place in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is read in binary, so a CRLF ending leaves a '\r' that would otherwise become
        // part of the data.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        RegistryValue value;
        if (auto problem = parseLine(line, value))
            file.problems.push_back("line " + std::to_string(number) + ": " + *problem);
        else
            file.values.push_back(std::move(value));
    }
    return file;
}

RegistryFile RegistryFile::load(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

const RegistryValue* RegistryFile::find(const std::string& key, const std::string& name) const {
    // Scans from the back so that a later line overrides an earlier one. The result points into
    // `values` and is good only while that list lives unchanged.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        if (registryNamesEqual(it->key, key) && registryNamesEqual(it->name, name))
            return &*it;
    return nullptr;
}

bool RegistryFile::hasKey(const std::string& key) const {
    for (const RegistryValue& value : values) {
        if (registryNamesEqual(value.key, key))
            return true;
        // The backslash must come right after the prefix: a value in "ROOT\Software" does not make
        // "ROOT\Soft" exist. The size test comes first and keeps the index in range.
        if (value.key.size() > key.size() && value.key[key.size()] == '\\' &&
            registryNamesEqual(value.key.substr(0, key.size()), key))
            return true;
    }
    return false;
}

} // namespace platform
