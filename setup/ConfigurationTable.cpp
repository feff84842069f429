// The table of listed configurations and the configuration name reader.
#include "setup/ConfigurationTable.h"

#include <cstdio>
#include <cstring>

namespace setup {

namespace {
// Reads a configuration's display name from its first line and stores file names by index. Indexes
// count from 0 in order of adding and stay valid until clear.
constexpr int kFirstLineBuffer = 1024;
}

std::optional<std::string> readConfigurationName(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rt");
    if (!file)
        return std::nullopt;
    char line[kFirstLineBuffer] = {};
    bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read || line[0] != ';')
        return std::nullopt;
    size_t length = std::strlen(line);
    // Stopping at length 1 keeps the ';', so length - 1 cannot wrap and a bare ";" gives an empty
    // name rather than nothing. ";Small PDA \n" shrinks from 12 to 10 and yields "Small PDA".
    while (length > 1 && static_cast<unsigned char>(line[length - 1]) <= 32)
        --length;
    return std::string(line + 1, length - 1);
}

int ConfigurationTable::add(const std::string& fileName) {
    m_files.push_back(fileName);
    return size() - 1;
}

std::optional<std::string> ConfigurationTable::fileAt(long long index) const {
    if (index < 0 || index >= size())
        return std::nullopt;
    return m_files[static_cast<size_t>(index)];
}

} // namespace setup
