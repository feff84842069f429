// Reading a device configuration.
#include "tools/appmgr/DeviceConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/DesktopPath.h"

namespace appmgr {

namespace {

// Turns configuration text into a DeviceConfiguration, or into one error text. The bytes go from
// load to parse, which takes the shown name from the first line and hands each later line that is
// not blank or a comment to applyLine. Folder values then pass through expandVariables and
// folderValue, the kept list through keptNames. The inner helpers describe only the problem; parse
// puts the path and line number before it, and the first problem ends the reading.
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// A folder value as a host path, relative ones taken from the configuration's folder.
std::optional<std::string> folderValue(const std::string& value, const std::filesystem::path& base,
                                       std::string& error) {
    auto expanded = expandVariables(value, error);
    if (!expanded)
        return std::nullopt;
    std::string path = *expanded;
    // The slashes are turned in a copy that serves the test and the join below; an absolute value
    // goes to hostPathFromDesktop as it was written, after expansion.
    std::replace(path.begin(), path.end(), '\\', '/');
    // A leading slash or a drive such as "C:" makes a path absolute. With the base "/cfg",
    // "data\game" becomes "/cfg/data/game".
    bool relative = !path.empty() && path[0] != '/' && !(path.size() >= 2 && path[1] == ':');
    if (relative)
        return (base / path).lexically_normal().string();
    auto host = platform::hostPathFromDesktop(*expanded);
    if (!host)
        error = "'" + value + "' is no folder on this computer";
    return host;
}

std::vector<std::string> keptNames(const std::string& value) {
    std::vector<std::string> names;
    size_t start = 0;
    // `start` may equal the size, after a trailing comma or for an empty value; substr then gives
    // an empty name, which is dropped. So "a, b," yields "a" and "b".
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        std::string name =
            trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        std::replace(name.begin(), name.end(), '\\', '/');
        if (!name.empty())
            names.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

// Applies one "Key=Value" line; returns what is wrong with it.
std::optional<std::string> applyLine(DeviceConfiguration& config, const std::string& line,
                                     const std::filesystem::path& base) {
    // Only the first '=' splits the line, so "Source=a=b" has the value "a=b".
    size_t equals = line.find('=');
    if (equals == std::string::npos)
        return "expected Key=Value";
    std::string key = trim(line.substr(0, equals));
    std::string value = trim(line.substr(equals + 1));
    std::string error;
    if (key == "Source" || key == "DeviceRoot") {
        auto folder = folderValue(value, base, error);
        if (!folder)
            return error;
        (key == "Source" ? config.sourceFolder : config.deviceRoot) = *folder;
        return std::nullopt;
    }
    // A repeated Keep line replaces the earlier list instead of adding to it.
    if (key == "Keep") {
        config.kept = keptNames(value);
        return std::nullopt;
    }
    return "unknown key '" + key + "'";
}

} // namespace

// Works in one pass from left to right, so a percent sign inside a variable's value is copied and
// not expanded again. For "50%%" the name between the signs is empty and the result is "50%".
std::optional<std::string> expandVariables(const std::string& text, std::string& error) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        size_t close = text.find('%', i + 1);
        if (close == std::string::npos) {
            error = "unclosed %NAME% in '" + text + "'";
            return std::nullopt;
        }
        std::string name = text.substr(i + 1, close - i - 1);
        if (name.empty()) {
            out += '%';
        } else if (const char* value = std::getenv(name.c_str())) {
            out += value;
        } else {
            error = "unknown variable %" + name + "%";
            return std::nullopt;
        }
        // Moves to the closing percent sign; the loop's own step then passes it.
        i = close;
    }
    return out;
}

std::optional<DeviceConfiguration> DeviceConfiguration::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

std::optional<DeviceConfiguration> DeviceConfiguration::parse(const std::string& bytes,
                                                              const std::string& path, std::string& error) {
    std::istringstream in(bytes);
    DeviceConfiguration config;
    std::string line;
    // This line is tested before any trimming, so the ';' must be the very first byte of the file.
    if (!std::getline(in, line) || line.empty() || line[0] != ';') {
        error = path + ": line 1: expected ';' and the configuration's name";
        return std::nullopt;
    }
    config.name = trim(line.substr(1));
    const std::filesystem::path base = std::filesystem::path(path).parent_path();
    for (int number = 2; std::getline(in, line); ++number) {
        std::string text = trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (auto problem = applyLine(config, text, base)) {
            error = path + ": line " + std::to_string(number) + ": " + *problem;
            return std::nullopt;
        }
    }
    // Source is looked at first, so when both folders are missing the error names Source alone.
    const char* missing = config.sourceFolder.empty() ? "Source"
                          : config.deviceRoot.empty() ? "DeviceRoot"
                                                      : nullptr;
    if (missing) {
        error = path + ": " + missing + "= is missing";
        return std::nullopt;
    }
    return config;
}

} // namespace appmgr
