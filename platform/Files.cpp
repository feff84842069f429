// The handheld's file calls over host files below the device root.
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DeviceRoot.h"
#include "platform/Utf8.h"

namespace {

// Carries out the device's file calls with POSIX calls on host files. Calls that take a name first
// pass it through resolveDevicePath and fail when that yields nothing. CreateFileW puts the open
// descriptor into a FileObject behind a handle, and the read, write, seek and size calls get it
// back through fileOf. The object owns the descriptor and closes it when destroyed. It also keeps
// the access the caller asked for, because the host file may be open for more.
class FileObject : public platform::KernelObject {
public:
    FileObject(int fd, DWORD access) : m_fd(fd), m_access(access) {}
    ~FileObject() override { ::close(m_fd); }
    int fd() const { return m_fd; }
    bool canRead() const { return m_access & GENERIC_READ; }
    bool canWrite() const { return m_access & GENERIC_WRITE; }

private:
    int m_fd;
    DWORD m_access;
};

FileObject* fileOf(HANDLE handle) {
    return platform::handleAs<FileObject>(handle);
}

int openFlags(DWORD access) {
    bool read = access & GENERIC_READ;
    bool write = access & GENERIC_WRITE;
    if (read && write)
        return O_RDWR;
    return write ? O_WRONLY : O_RDONLY;
}

// The open(2) flags for a disposition, or -1 when it cannot apply to a file in that state.
int dispositionFlags(DWORD disposition, bool exists, bool write) {
    switch (disposition) {
    case CREATE_NEW:
        // O_EXCL makes the open fail if the file has appeared since the path was resolved.
        return exists ? -1 : O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return exists ? 0 : -1;
    case OPEN_ALWAYS:
        return O_CREAT;
    case TRUNCATE_EXISTING:
        // Unlike CREATE_ALWAYS, this needs write access from the caller.
        return exists && write ? O_TRUNC : -1;
    default:
        return -1;
    }
}

// Compares the files themselves, not their spelling. An error, such as a missing file, counts as
// different and does not throw.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

} // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE) {
    std::optional<platform::ResolvedPath> path = platform::resolveDevicePath(fileName);
    if (!path || path->isDirectory || path->name.empty())
        return INVALID_HANDLE_VALUE;
    int flags = dispositionFlags(disposition, path->exists, access & GENERIC_WRITE);
    if (flags < 0)
        return INVALID_HANDLE_VALUE;
    // Truncating needs write access on the host even when the caller asked only to read.
    int mode = openFlags(access);
    // For example, GENERIC_READ with CREATE_ALWAYS opens the host file O_RDWR, yet WriteFile still
    // refuses the handle because FileObject keeps the original access.
    if ((flags & O_TRUNC) && mode == O_RDONLY)
        mode = O_RDWR;
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    int fd = ::open(path->host.c_str(), mode | flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    return platform::addHandle(std::make_unique<FileObject>(fd, access));
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* bytesRead, LPOVERLAPPED) {
    if (bytesRead)
        *bytesRead = 0;
    FileObject* f = fileOf(file);
    if (!f || !f->canRead() || (!buffer && count))
        return FALSE;
    DWORD done = 0;
    // The host may return less than asked, so reading goes on until the count is reached or the
    // file ends. The end is no error: asking 16 bytes of a 10-byte file gives TRUE with 10 read,
    // and the next call TRUE with 0.
    while (done < count) {
        ssize_t n = ::read(f->fd(), static_cast<char*>(buffer) + done, count - done);
        // A signal came before any byte was moved, so the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FALSE;
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
        // Updated on each pass, so a failure midway still reports the bytes that arrived before
        // it.
        if (bytesRead)
            *bytesRead = done;
    }
    return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* bytesWritten, LPOVERLAPPED) {
    if (bytesWritten)
        *bytesWritten = 0;
    FileObject* f = fileOf(file);
    if (!f || !f->canWrite() || (!buffer && count))
        return FALSE;
    DWORD done = 0;
    while (done < count) {
        ssize_t n = ::write(f->fd(), static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too; otherwise a write that makes no progress would loop forever.
        if (n <= 0)
            return FALSE;
        done += static_cast<DWORD>(n);
        if (bytesWritten)
            *bytesWritten = done;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    FileObject* f = fileOf(file);
    if (!f || moveMethod > FILE_END)
        return INVALID_SET_FILE_POINTER;
    std::int64_t offset = distance;
    // With a high word the low one is unsigned: high 1 and distance 0 mean 4 GiB. Without the
    // cast, a low word with its top bit set would extend its sign over the high word. Without a
    // high word, distance is signed, so -10 goes back.
    if (distanceHigh)
        offset = (std::int64_t(*distanceHigh) << 32) | std::uint32_t(distance);
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The check above keeps moveMethod within this table. The base is fetched first so that a
    // target before the start can be refused: from position 4, -10 would give -6.
    std::int64_t base = ::lseek(f->fd(), 0, kWhence[moveMethod]);
    if (base < 0 || base + offset < 0)
        return INVALID_SET_FILE_POINTER;
    off_t position = ::lseek(f->fd(), base + offset, SEEK_SET);
    if (position < 0)
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh)
        *distanceHigh = LONG(std::int64_t(position) >> 32);
    return DWORD(position);
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
    FileObject* f = fileOf(file);
    struct stat st {};
    // The size comes back in two halves: for 5 GiB, sizeHigh is 1 and the result 0x40000000.
    if (!f || ::fstat(f->fd(), &st) != 0)
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = DWORD(std::uint64_t(st.st_size) >> 32);
    return DWORD(st.st_size);
}

BOOL DeleteFileW(LPCWSTR fileName) {
    std::optional<platform::ResolvedPath> path = platform::resolveDevicePath(fileName);
    if (!path || !path->exists || path->isDirectory)
        return FALSE;
    return ::unlink(path->host.c_str()) == 0;
}

BOOL MoveFileW(LPCWSTR existingName, LPCWSTR newName) {
    std::optional<platform::ResolvedPath> from = platform::resolveDevicePath(existingName);
    std::optional<platform::ResolvedPath> to = platform::resolveDevicePath(newName);
    if (!from || !from->exists || from->name.empty() || !to || to->name.empty())
        return FALSE;
    std::string target = to->host;
    if (to->exists) {
        // Only the file itself under another letter case: a rename to the name as given.
        if (!sameFile(from->host, to->host))
            return FALSE;
        // Moving Save.dat to SAVE.DAT resolves both names to the same file, and to->host has the
        // old spelling. The target is therefore built from the name as given.
        target = to->hostFolder + "/" + platform::utf16ToUtf8(to->name).value_or(std::string());
    }
    return std::rename(from->host.c_str(), target.c_str()) == 0;
}

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING))
        return MoveFileW(existingName, newName);
    // With the replace flag, rename puts the file in the place of an existing one, whose spelling
    // on the host is kept. Folders are refused on both sides, while MoveFileW can move them.
    std::optional<platform::ResolvedPath> from = platform::resolveDevicePath(existingName);
    std::optional<platform::ResolvedPath> to = platform::resolveDevicePath(newName);
    if (!from || !from->exists || from->isDirectory || !to || to->isDirectory || to->name.empty())
        return FALSE;
    return std::rename(from->host.c_str(), to->host.c_str()) == 0;
}

// Makes one level: the parent must exist, since a path with a missing folder on the way does not
// resolve.
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    std::optional<platform::ResolvedPath> path = platform::resolveDevicePath(pathName);
    if (!path || path->exists || path->name.empty())
        return FALSE;
    return ::mkdir(path->host.c_str(), 0755) == 0;
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
    std::optional<platform::ResolvedPath> path = platform::resolveDevicePath(fileName);
    if (!path || !path->exists)
        return INVALID_FILE_ATTRIBUTES;
    return path->isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}
