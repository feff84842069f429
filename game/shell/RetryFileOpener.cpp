// Package streams that retry: the Retry/Cancel question and silent re-reads.
#include "game/shell/RetryFileOpener.h"

#include "engine/gui/GuiManager.h"
#include "platform/MessageBox.h"

// Keeps a package stream going when its file fails: a short or failed read is repeated in full
// through a fresh handle, and a failed open asks the player until it works or is given up. The
// position advances only after a complete read, so each new attempt starts at the same place and
// overwrites what a partial one left in the destination.
void RetryFileStream::read(void* destination, std::uint32_t count) {
    for (int failures = 0;; ++failures) {
        std::uint32_t arrived = 0;
        if (readAtPosition(destination, count, arrived) && arrived == count) {
            advance(count);
            return;
        }
        // Failures 0 to 19 only reopen the file; the 21st failed attempt finds the count at 20 and
        // reports the error.
        if (failures == kReadRetries)
            onReadError();
        reopenHandle();
    }
}

HANDLE RetryFileStream::createHandle(const WideString& fileName, DWORD access, DWORD shareMode,
                                     DWORD disposition, DWORD attributes) {
    for (;;) {
        HANDLE handle = FileStream::createHandle(fileName, access, shareMode, disposition, attributes);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            return handle;
        if (MessageBoxW(nullptr, fileName.c_str(), u"Cant create file", MB_RETRYCANCEL | MB_ICONERROR) !=
            IDRETRY)
            break;
    }
    if (GuiManager* application = guiManager())
        application->quit();
    return INVALID_HANDLE_VALUE;
}

CountedRef<Stream> RetryFileOpener::open(const WideString& path, char mode, const NarrowString&) {
    CountedRef<RetryFileStream> stream = makeRef<RetryFileStream>();
    stream->setFile(toNarrow(path), mode);
    return stream.get();
}
