// Installing a device configuration.
#include "tools/appmgr/Installer.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace appmgr {

namespace {

// Copies a source tree into a device root, one file at a time. The install function resolves both
// folders, refuses overlapping ones, lists all the files and only then starts copying through
// copyOne. The helpers report failure as a text, with an empty one meaning success. The overlap
// test compares whole path components, so "/a/bc" is not inside "/a/b", while equal paths count as
// inside each other.
bool isInside(const fs::path& inner, const fs::path& outer) {
    auto [end, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

// The source files by their relative path, sorted, or the error naming the one that failed.
std::vector<std::string> listSources(const fs::path& source, std::string& error) {
    std::vector<std::string> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(source, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(it->path().lexically_relative(source).generic_string());
    }
    if (ec)
        error =
            (it == fs::recursive_directory_iterator() ? source : it->path()).string() + ": " + ec.message();
    // Sorting makes the copying order, and so the report, independent of the order in which the
    // directory is read.
    std::sort(files.begin(), files.end());
    return files;
}

std::string copyOne(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec)
        return to.parent_path().string() + ": " + ec.message();
    // The temporary file lies in the target's own folder, so the rename stays within one directory
    // and a partly written file never bears the final name.
    fs::path temporary = to;
    temporary += ".orvane-tmp";
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec))
        return from.string() + " -> " + temporary.string() + ": " + ec.message();
    fs::rename(temporary, to, ec);
    if (ec) {
        // The removal gets its own error code, so that `ec` still holds the rename's failure for
        // the message.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return to.string() + ": " + ec.message();
    }
    return "";
}

} // namespace

InstallReport install(const DeviceConfiguration& config) {
    InstallReport report;
    std::error_code ec, rootError;
    // The weak form accepts a path whose last parts do not exist yet, as a new device root may
    // not.
    const fs::path source = fs::weakly_canonical(config.sourceFolder, ec);
    const fs::path root = fs::weakly_canonical(config.deviceRoot, rootError);
    if (rootError) {
        report.error = config.deviceRoot + ": " + rootError.message();
        return report;
    }
    if (ec || !fs::is_directory(source)) {
        report.error = config.sourceFolder + ": no such folder";
        return report;
    }
    if (isInside(root, source) || isInside(source, root)) {
        report.error = config.deviceRoot + ": the device root and the source folder overlap";
        return report;
    }
    std::vector<std::string> files = listSources(source, report.error);
    if (!report.error.empty())
        return report;
    for (const std::string& relative : files) {
        const fs::path target = root / relative;
        // The whole relative path must match exactly: "saves" in the list does not keep
        // "saves/a.dat".
        bool keep = std::find(config.kept.begin(), config.kept.end(), relative) != config.kept.end();
        if (keep && fs::exists(target, ec)) {
            report.kept.push_back(relative);
            continue;
        }
        report.error = copyOne(source / relative, target);
        if (!report.error.empty())
            return report;
        report.copied.push_back(relative);
    }
    return report;
}

} // namespace appmgr
