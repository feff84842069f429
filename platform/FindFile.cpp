// Directory searches over the host folders below the device root.
#include "platform/FindFile.h"

#include <algorithm>
#include <deque>
#include <sys/stat.h>
#include <system_error>

#include "platform/DeviceRoot.h"
#include "platform/Utf8.h"

namespace {

class SearchObject : public platform::DirectorySearch {
public:
    std::deque<WIN32_FIND_DATAW> results;
};

// 100-nanosecond steps since 1601-01-01, as the device counts file times.
FILETIME toFileTime(const struct timespec& time) {
    std::int64_t ticks =
        std::int64_t(time.tv_sec) * 10000000 + time.tv_nsec / 100 + std::int64_t(116444736000000000);
    std::uint64_t value = ticks < 0 ? 0 : std::uint64_t(ticks);
    return {DWORD(value), DWORD(value >> 32)};
}

// One look-up of the entry gives its kind, size and time; only folders and regular files are listed.
bool describe(const std::string& hostFolder, const platform::FolderEntry& entry, WIN32_FIND_DATAW& data) {
    if (entry.name.size() >= MAX_PATH)
        return false;
    data = {};
    struct stat info {};
    if (::stat((hostFolder + "/" + entry.hostName).c_str(), &info) != 0)
        return false;
    bool directory = S_ISDIR(info.st_mode);
    if (!directory && !S_ISREG(info.st_mode))
        return false;
    data.dwFileAttributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (!directory) {
        std::uint64_t size = std::uint64_t(info.st_size);
        data.nFileSizeLow = DWORD(size);
        data.nFileSizeHigh = DWORD(size >> 32);
    }
    data.ftCreationTime = data.ftLastAccessTime = data.ftLastWriteTime = toFileTime(info.st_mtim);
    std::copy(entry.name.begin(), entry.name.end(), data.cFileName);
    data.cFileName[entry.name.size()] = 0;
    return true;
}

bool matchFrom(const std::u16string& name, size_t n, const std::u16string& pattern, size_t p) {
    // Iterative match with one backtrack point for the last '*': linear for ordinary patterns.
    size_t starP = std::u16string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == u'?' || platform::foldCase(pattern[p]) == platform::foldCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// The entries a search may find. A name without wildcards finds the one entry that opening the file
// would open, without listing the folder: the game looks files up one by one, often in large folders.
std::vector<platform::FolderEntry> candidates(const std::string& hostFolder, const std::u16string& pattern) {
    if (pattern.find_first_of(u"*?") != std::u16string::npos)
        return platform::listHostFolder(hostFolder);
    if (!platform::isValidName(pattern))
        return {};
    std::optional<std::string> hostName = platform::findEntry(hostFolder, pattern);
    std::optional<std::u16string> name = hostName ? platform::utf8ToUtf16(*hostName) : std::nullopt;
    if (!name || !platform::isValidName(*name))
        return {};
    return {{*hostName, *name}};
}

} // namespace

namespace platform {

bool matchesPattern(const std::u16string& name, const std::u16string& pattern) {
    if (pattern == u"*.*") // the device's spelling of "every name", dot or not
        return true;
    return matchFrom(name, 0, pattern, 0);
}

} // namespace platform

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
    std::optional<std::vector<std::u16string>> components = platform::splitDevicePath(pattern);
    if (!components || components->empty() || !data)
        return INVALID_HANDLE_VALUE;
    std::u16string namePattern = components->back();
    components->pop_back();
    std::optional<std::string> folder = platform::resolveDeviceFolder(*components);
    if (!folder)
        return INVALID_HANDLE_VALUE;
    auto search = std::make_unique<SearchObject>();
    for (const platform::FolderEntry& entry : candidates(*folder, namePattern)) {
        WIN32_FIND_DATAW found;
        if (entry.name[0] != u'.' && platform::matchesPattern(entry.name, namePattern) &&
            describe(*folder, entry, found))
            search->results.push_back(found);
    }
    if (search->results.empty())
        return INVALID_HANDLE_VALUE;
    *data = search->results.front();
    search->results.pop_front();
    return platform::addHandle(std::move(search));
}

BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data) {
    SearchObject* s = platform::handleAs<SearchObject>(search);
    if (!s || !data || s->results.empty())
        return FALSE;
    *data = s->results.front();
    s->results.pop_front();
    return TRUE;
}

BOOL FindClose(HANDLE search) {
    if (!platform::handleAs<platform::DirectorySearch>(search))
        return FALSE;
    return CloseHandle(search);
}
