// Streams on device files, opened with the handheld's access modes.
#pragma once

#include "engine/core/Stream.h"
#include "platform/Handles.h"
#include "platform/Types.h"

class FileStream : public Stream {
public:
    FileStream() = default;
    ~FileStream() override;

    // Closes the file whatever its open count, then aims the stream at `path`. Mode 'r' reads an
    // existing file; 'c' creates it anew (truncating); any other letter reads and writes, creating
    // the file when it is missing.
    void setFile(const NarrowString& path, char mode);

    void open() override;
    void close() override;
    bool isOpen() const override { return m_openCount != 0; }
    void seek(std::uint32_t position) override { m_position = position; }
    void skip(std::int32_t distance) override { m_position += static_cast<std::uint32_t>(distance); }
    std::uint32_t tell() const override { return m_position; }
    // Taken from the directory entry on the first call (0 for a missing file), then cached.
    std::uint32_t size() override;
    NarrowString name() const override;
    void read(void* destination, std::uint32_t count) override;
    void write(const void* source, std::uint32_t count) override;

protected:
    // Makes the OS handle; a stream that retries or asks the player overrides it.
    virtual HANDLE createHandle(const WideString& fileName, DWORD access, DWORD shareMode, DWORD disposition,
                                DWORD attributes);

    // For streams that retry: the OS handle is closed and made again; the open count stays.
    void reopenHandle();
    // Moves the OS file pointer to the stream's position and reads; false when the call fails.
    bool readAtPosition(void* destination, std::uint32_t count, std::uint32_t& arrived);
    void advance(std::uint32_t count) { m_position += count; }
    const WideString& fileName() const { return m_fileName; }

private:
    void openHandle();
    void closeHandle();
    bool moveFilePointer();

    int m_openCount = 0;
    WideString m_fileName;
    std::uint32_t m_position = 0;
    std::uint32_t m_size = 0;
    bool m_sizePending = true;
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    DWORD m_access = 0;
    DWORD m_shareMode = 0;
    DWORD m_disposition = 0;
    DWORD m_attributes = 0;
};

// A new, not yet opened file stream on the path.
CountedRef<FileStream> openFileStream(const NarrowString& path, char mode);
