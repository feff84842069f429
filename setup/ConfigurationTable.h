// The launcher's table of listed device configurations, and the reading of a configuration's name.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace setup {

// The shown name of a device configuration: its first line (read in text mode, at most 1023 bytes)
// when it begins with ';', without the ';' and without trailing characters of codes 0 to 32.
// Nothing when the file does not open or is not a configuration.
std::optional<std::string> readConfigurationName(const std::string& fileName);

// The file names of the listed configurations. Each list row carries the index of its entry as item
// data, so a row finds its own file whatever place sorting gives it. Grows as needed.
class ConfigurationTable {
public:
    void clear() { m_files.clear(); }
    // Records a file and returns its index.
    int add(const std::string& fileName);
    // The file of an index, or nothing for an index that was never given.
    std::optional<std::string> fileAt(long long index) const;
    int size() const { return static_cast<int>(m_files.size()); }

private:
    std::vector<std::string> m_files;
};

} // namespace setup
