// Device file streams: counted opens, a stored position, the size from the directory entry.
#include "engine/core/FileStream.h"

#include <cctype>

#include "engine/core/FatalError.h"
#include "platform/FindFile.h"

namespace {

// CreateFileW reports failure with INVALID_HANDLE_VALUE, not null; both count as no handle here.
bool isValid(HANDLE h) {
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

} // namespace

FileStream::~FileStream() {
    closeHandle();
}

void FileStream::setFile(const NarrowString& path, char mode) {
    // A count of 1 makes the close below bring it to 0 and close the handle, however many opens
    // were outstanding.
    m_openCount = 1;
    close();
    m_fileName = toWide(path);
    m_position = 0;
    m_sizePending = true;
    m_attributes = 0;
    // The letter's case does not matter. The cast is needed because tolower is undefined for
    // negative char values.
    switch (std::tolower(static_cast<unsigned char>(mode))) {
    case 'r':
        m_access = GENERIC_READ;
        m_shareMode = FILE_SHARE_READ;
        m_disposition = OPEN_EXISTING;
        break;
    case 'c':
        m_access = GENERIC_READ | GENERIC_WRITE;
        // No sharing: while this handle is open, other opens of the file fail. Mode 'r' lets other
        // readers in.
        m_shareMode = 0;
        m_disposition = CREATE_ALWAYS;
        break;
    default:
        m_access = GENERIC_READ | GENERIC_WRITE;
        m_shareMode = 0;
        m_disposition = OPEN_ALWAYS;
        break;
    }
}

// Only the first of several nested opens makes the handle. The position is left alone, so a stream
// closed and opened again goes on where it was.
void FileStream::open() {
    if (m_openCount++ <= 0)
        openHandle();
}

// A close without a matching open is ignored, which keeps the count from going below 0.
void FileStream::close() {
    if (m_openCount <= 0)
        return;
    if (--m_openCount == 0)
        closeHandle();
}

HANDLE FileStream::createHandle(const WideString& fileName, DWORD access, DWORD shareMode, DWORD disposition,
                                DWORD attributes) {
    return CreateFileW(fileName.c_str(), access, shareMode, nullptr, disposition, attributes, nullptr);
}

// Also used by reopenHandle, so an old handle is closed before the new one is made. A failed open
// ends in the fatal error and does not return to the caller.
void FileStream::openHandle() {
    closeHandle();
    m_handle = createHandle(m_fileName, m_access, m_shareMode, m_disposition, m_attributes);
    if (!isValid(m_handle))
        fatalErrorText("Open error in " + name());
    // A reopen of the same stream must not truncate what was written since.
    if (m_disposition == CREATE_ALWAYS)
        m_disposition = OPEN_EXISTING;
}

void FileStream::closeHandle() {
    if (isValid(m_handle))
        CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
}

void FileStream::reopenHandle() {
    openHandle();
}

std::uint32_t FileStream::size() {
    if (m_sizePending) {
        // Cleared before the search, so the 0 of a missing file is cached too; setFile makes the
        // next call look again.
        m_sizePending = false;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(m_fileName.c_str(), &data);
        m_size = 0;
        if (search != INVALID_HANDLE_VALUE) {
            m_size = data.nFileSizeLow;
            FindClose(search);
        }
    }
    return m_size;
}

NarrowString FileStream::name() const {
    return toNarrow(m_fileName);
}

bool FileStream::moveFilePointer() {
    if (!isValid(m_handle))
        return false;
    // With a high part passed, the position is taken as the low half of a 64-bit offset, so values
    // above 0x7FFFFFFF do not count as negative.
    LONG high = 0;
    return SetFilePointer(m_handle, static_cast<LONG>(m_position), &high, FILE_BEGIN) == m_position;
}

// Reading at the end of the file succeeds with fewer bytes, so true does not mean that all `count`
// bytes came; callers compare `arrived`.
bool FileStream::readAtPosition(void* destination, std::uint32_t count, std::uint32_t& arrived) {
    DWORD got = 0;
    bool ok = moveFilePointer() && ReadFile(m_handle, destination, count, &got, nullptr);
    arrived = got;
    return ok;
}

void FileStream::read(void* destination, std::uint32_t count) {
    std::uint32_t arrived = 0;
    if (!readAtPosition(destination, count, arrived) || arrived < count)
        onReadError();
    // If onReadError returns, the position moves only by the bytes that really arrived.
    advance(arrived);
}

void FileStream::write(const void* source, std::uint32_t count) {
    DWORD written = 0;
    if (!moveFilePointer() || !WriteFile(m_handle, source, count, &written, nullptr) || written < count)
        onWriteError();
    advance(written);
}

CountedRef<FileStream> openFileStream(const NarrowString& path, char mode) {
    CountedRef<FileStream> stream = makeRef<FileStream>();
    stream->setFile(path, mode);
    return stream;
}
