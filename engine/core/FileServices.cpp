// File and system services over the device's calls.
#include "engine/core/FileServices.h"

#include "platform/Time.h"

namespace {

WideString& appFolderPath() {
    static WideString folder;
    return folder;
}

} // namespace

// The path goes to a search, so a folder also counts as existing, and a pattern with wildcards is
// true when at least one name matches.
bool fileExists(const WideString& path) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

bool deleteFile(const WideString& path) {
    return DeleteFileW(path.c_str()) != FALSE;
}

bool renameFile(const WideString& from, const WideString& to) {
    return MoveFileW(from.c_str(), to.c_str()) != FALSE;
}

bool replaceFile(const WideString& from, const WideString& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

void createDirectory(const WideString& path) {
    CreateDirectoryW(path.c_str(), nullptr);
}

const WideString& appFolder() {
    return appFolderPath();
}

void setAppFolder(const WideString& path) {
    appFolderPath() = path;
}

void sleepMs(unsigned milliseconds) {
    Sleep(milliseconds);
}

DateTime getLocalDateTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The system counts month and day from 1, DateTime from 0: 1 January becomes month 0, day 0.
    return {now.wYear, now.wMonth - 1, now.wDay - 1, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

FolderIterator::~FolderIterator() {
    free();
}

// A search still running is closed first, so one iterator can be opened again and again. When
// nothing matches, the handle is invalid and valid() is false at once.
void FolderIterator::open(const WideString& pattern) {
    free();
    m_handle = FindFirstFileW(pattern.c_str(), &m_data);
    skipHidden();
}

WideString FolderIterator::name() const {
    return valid() ? WideString(m_data.cFileName) : WideString();
}

void FolderIterator::next() {
    if (!valid())
        return;
    // The handle is marked invalid as soon as it is closed, so that neither free nor the
    // destructor closes it a second time.
    if (!FindNextFileW(m_handle, &m_data)) {
        FindClose(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return;
    }
    skipHidden();
}

// Stops at the first name without a leading dot, or when the search runs out. This also passes
// over the "." and ".." entries; a folder holding nothing else leaves the iterator invalid right
// after open.
void FolderIterator::skipHidden() {
    while (valid() && m_data.cFileName[0] == u'.') {
        if (!FindNextFileW(m_handle, &m_data)) {
            FindClose(m_handle);
            m_handle = INVALID_HANDLE_VALUE;
        }
    }
}

void FolderIterator::free() {
    if (valid())
        FindClose(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
}
