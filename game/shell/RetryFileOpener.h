// The game's opener of resource packages: its streams ask the player when a package cannot be opened
// and retry short reads by opening the file again.
#pragma once

#include "engine/core/FileOpener.h"
#include "engine/core/FileStream.h"

// How often one read reopens the file before the read error (21 attempts in all).
constexpr int kReadRetries = 20;

class RetryFileStream : public FileStream {
public:
    RetryFileStream() = default;

    // A failed or short read reopens the file and tries again, up to kReadRetries times, then it is
    // the fatal read error. The open count does not change.
    void read(void* destination, std::uint32_t count) override;

protected:
    // A file that cannot be opened asks "Cant create file" (Retry, Cancel) as often as the player
    // retries; Cancel quits the application and gives the invalid handle (the open is then fatal).
    HANDLE createHandle(const WideString& fileName, DWORD access, DWORD shareMode, DWORD disposition,
                        DWORD attributes) override;
};

class RetryFileOpener : public FileOpener {
public:
    // A new, unopened RetryFileStream on the path; the description is not used.
    CountedRef<Stream> open(const WideString& path, char mode, const NarrowString& description) override;
};
