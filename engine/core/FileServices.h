// Small file and system services: existence, delete, rename, folders, folder listing, sleep, time.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "platform/FindFile.h"

// Whether a directory search finds the path.
bool fileExists(const WideString& path);
bool deleteFile(const WideString& path);
// Fails when `to` exists.
bool renameFile(const WideString& from, const WideString& to);
// Moves `from` over an existing `to` in one step (rewritten files go through a temporary file).
bool replaceFile(const WideString& from, const WideString& to);
// The outcome is not reported: callers go on either way.
void createDirectory(const WideString& path);

// The program's folder, ending in a backslash; resource paths start there.
const WideString& appFolder();
void setAppFolder(const WideString& path);

void sleepMs(unsigned milliseconds);
// The local time with month and day counted from 0.
DateTime getLocalDateTime();

// A directory search that skips names beginning with '.'.
class FolderIterator {
public:
    FolderIterator() = default;
    ~FolderIterator();
    FolderIterator(const FolderIterator&) = delete;
    FolderIterator& operator=(const FolderIterator&) = delete;

    void open(const WideString& pattern);
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    WideString name() const;
    // The next result; after the last one the search is closed and the iterator is no longer valid.
    void next();
    // Ends the search (closing it when the caller stopped early).
    void free();

private:
    void skipHidden();

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_data{};
};
