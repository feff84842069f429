// A fresh host folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace setup_tests {

// Owns a randomly named folder under the system's temporary directory, from construction to
// destruction. Copying is forbidden, because two owners would remove the same folder. Files can be
// written into it, with missing parent folders created on the way, or just named without being
// created. Removal on destruction ignores errors, since a destructor must not throw.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("orvane-setup-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

    // Writes `bytes` exactly as given (no line-end translation).
    std::string write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path target = m_path / name;
        std::filesystem::create_directories(target.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the path is returned.
        std::ofstream(target, std::ios::binary) << bytes;
        return target.string();
    }

private:
    std::filesystem::path m_path;
};

} // namespace setup_tests
