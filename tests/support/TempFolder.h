// A fresh host folder for one test, removed again afterwards; optionally the device root.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DeviceRoot.h"

namespace testing_support {

// Copies a device root as a fresh machine would hold it: its folders and files, without what a running
// or killed game leaves beside them (the lock file and the socket of the running game), so that a crashed
// run in the build folder never breaks the copy a later test makes.
inline void copyDeviceData(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = entry.path().lexically_relative(from);
        if (relative == ".orvane.lock" || relative == ".orvane.sock")
            continue;
        if (entry.is_directory())
            fs::create_directories(to / relative);
        else if (entry.is_regular_file())
            fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
    }
}

class TempFolder {
public:
    TempFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
        m_path = ::mkdtemp(templ.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes a host file below the folder (relative path with slashes), making its folders.
    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(m_path / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(m_path / relative); }

private:
    std::filesystem::path m_path;
};

// A temporary folder that is the device root for the test's lifetime.
class TempDeviceRoot : public TempFolder {
public:
    TempDeviceRoot() : m_previous(platform::deviceRoot()) {
        platform::setDeviceRoot((path() / "root").string());
        std::filesystem::create_directories(path() / "root");
    }
    ~TempDeviceRoot() { platform::setDeviceRoot(m_previous); }

    // Host files inside the device root.
    void put(const std::string& relative, const std::string& content) const {
        write("root/" + relative, content);
    }
    std::string get(const std::string& relative) const { return read("root/" + relative); }
    bool has(const std::string& relative) const { return exists("root/" + relative); }

private:
    std::string m_previous;
};

// A temporary device root that shows the files of an existing one (each entry of its top folder linked,
// the settings file copied, since the game rewrites it), so that saves can be written beside a data
// set that stays as it was.
class TempDeviceCopy : public TempDeviceRoot {
public:
    explicit TempDeviceCopy(const std::filesystem::path& original) {
        const std::filesystem::path root = path() / "root";
        for (const auto& entry : std::filesystem::directory_iterator(original)) {
            const std::filesystem::path target = root / entry.path().filename();
            if (entry.path().filename() == "Orvane.CFG")
                std::filesystem::copy_file(entry.path(), target);
            else
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), target);
        }
    }
};

} // namespace testing_support
