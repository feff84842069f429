// The desktop's directory search over host folders.
#include "platform/desktop/FindFileA.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <vector>

#include "platform/desktop/DesktopPath.h"

namespace fs = std::filesystem;

namespace {

// Reads the folder once, at the first call, and answers the rest of the search from memory.
// FindFirstFileA splits the pattern into a host folder and a name pattern, describes and sorts the
// matches, hands out the first and queues the others in an AnsiSearch behind a handle.
// FindNextFileA only takes entries from that queue, so files added or removed later do not change
// a running search.
class AnsiSearch : public platform::DirectorySearch {
public:
    std::deque<WIN32_FIND_DATAA> results;
};

// Bytes are widened one by one, not decoded: a two-byte UTF-8 letter becomes two characters and
// needs two '?'. The cast keeps bytes from 0x80 up from turning into 0xFFxx where char is signed.
std::u16string widen(const std::string& bytes) {
    std::u16string out;
    for (char c : bytes)
        out += char16_t(static_cast<unsigned char>(c));
    return out;
}

bool describe(const fs::directory_entry& entry, WIN32_FIND_DATAA& data) {
    std::string name = entry.path().filename().string();
    // The name and its terminating zero must fit cFileName; a longer name is left out of the
    // results.
    if (name.size() >= MAX_PATH)
        return false;
    data = {};
    std::error_code ec;
    bool directory = entry.is_directory(ec);
    data.dwFileAttributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (!directory) {
        // A file whose size cannot be read (a dangling link) is still reported, as size 0.
        std::uintmax_t size = entry.file_size(ec);
        if (ec)
            size = 0;
        data.nFileSizeLow = DWORD(size);
        // A file of 5368709120 bytes gives high 1 and low 1073741824.
        data.nFileSizeHigh = DWORD(std::uint64_t(size) >> 32);
    }
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return true;
}

// The host folder and the name pattern of a desktop search pattern.
bool splitPattern(const std::string& pattern, std::string& folder, std::string& names) {
    size_t slash = pattern.find_last_of("\\/");
    if (slash == std::string::npos) {
        std::error_code ec;
        folder = fs::current_path(ec).string();
        names = pattern;
        return !ec;
    }
    names = pattern.substr(slash + 1);
    // The slash stays on the folder, so "\*.ini" searches "\" and not an empty path, which names
    // nothing.
    std::string desktopFolder = pattern.substr(0, slash + 1);
    auto host = platform::hostPathFromDesktop(desktopFolder);
    if (!host)
        return false;
    folder = *host;
    return true;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
    std::string folder, names;
    if (!pattern || !data || !splitPattern(pattern, folder, names) || names.empty())
        return INVALID_HANDLE_VALUE;
    const std::u16string wideNames = widen(names);
    std::vector<WIN32_FIND_DATAA> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        WIN32_FIND_DATAA entry;
        std::string name = it->path().filename().string();
        if (platform::matchesPattern(widen(name), wideNames) && describe(*it, entry))
            found.push_back(entry);
    }
    if (found.empty())
        return INVALID_HANDLE_VALUE;
    // Byte order, so "B.txt" comes before "a.txt".
    std::sort(found.begin(), found.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
        return std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    auto search = std::make_unique<AnsiSearch>();
    // A single match leaves the queue empty, and the next call returns FALSE at once.
    search->results.assign(found.begin() + 1, found.end());
    *data = found.front();
    return platform::addHandle(std::move(search));
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
    AnsiSearch* s = platform::handleAs<AnsiSearch>(search);
    if (!s || !data || s->results.empty())
        return FALSE;
    *data = s->results.front();
    s->results.pop_front();
    return TRUE;
}
