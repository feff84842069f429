// The fixture of the data check's tests: a copy of the default data set to damage, the check run
// on it, and the findings compared by file, line and a part of their text.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tools/datacheck/DeviceCheck.h"

namespace fs = std::filesystem;

inline void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// UTF-16 LE with the byte-order signature, from UTF-16 text.
inline void writeWideFile(const fs::path& path, const std::u16string& text, bool signature = true) {
    std::string bytes = signature ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    writeFile(path, bytes);
}

class DataCheckTest : public ::testing::Test {
protected:
    // The device's settings may be the player's by now: the copy gets the template's.
    void SetUp() override {
        testing_support::copyDeviceData(DEVICE_ROOT, root);
        fs::copy_file(SETTINGS_TEMPLATE, root / "Orvane.CFG", fs::copy_options::overwrite_existing);
    }

    DeviceCheckSummary check() {
        report = DataReport();
        return checkDeviceRoot(root.string(), report);
    }
    // The findings as "file:line: text" lines, for messages that show the whole report.
    std::string listing() const {
        std::string all;
        for (const Finding& f : report.findings())
            all += f.file + ":" + std::to_string(f.line) + ": " + f.text + "\n";
        return all;
    }
    // A file of the copied device root ("ov.ini"), read whole.
    std::string readRootFile(const std::string& file) const {
        std::ifstream in(root / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The file with the first `from` after the first `after` replaced by `to`.
    void editRootFile(const std::string& file, const std::string& after, const std::string& from,
                      const std::string& to) {
        std::string text = readRootFile(file);
        size_t at = text.find(from, text.find(after));
        ASSERT_NE(at, std::string::npos) << from;
        writeFile(root / file, text.replace(at, from.size(), to));
    }
    bool found(const std::string& file, int line, const std::string& part) const {
        for (const Finding& f : report.findings())
            if (f.file == file && f.line == line && f.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::string readOvIni() const {
        std::ifstream in(root / "ov.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The number of the first line of ov.ini that starts with `start` after its blanks.
    int lineOf(const std::string& start) const {
        std::istringstream in(readOvIni());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos && line.compare(first, start.size(), start) == 0)
                return number;
        }
        return 0;
    }
    // The joined ov.ini with `from` replaced by `to` (once).
    void editOvIni(const std::string& from, const std::string& to) {
        std::string text = readOvIni();
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeFile(root / "ov.ini", text.replace(at, from.size(), to));
    }

    testing_support::TempFolder folder;
    fs::path root = folder.path() / "device";
    DataReport report;
};

struct Expected {
    const char* file;
    int line;
    const char* part;
};

#define EXPECT_FINDINGS(...)                                                                                 \
    do {                                                                                                     \
        const Expected expected_[] = {__VA_ARGS__};                                                          \
        for (const Expected& e : expected_)                                                                  \
            EXPECT_TRUE(found(e.file, e.line, e.part)) << e.file << ":" << e.line << " " << e.part << "\n"   \
                                                       << listing();                                         \
        EXPECT_EQ(report.findings().size(), std::size(expected_)) << listing();                              \
    } while (0)
