// How resource packages are opened: the engine's plain opener, or one the game installs.
#pragma once

#include "engine/core/Stream.h"

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // A stream on the device path (not yet opened); `description` says what the file is for.
    virtual CountedRef<Stream> open(const WideString& path, char mode, const NarrowString& description) = 0;
};

// Opens plain file streams and ignores the description.
class DiskFileOpener : public FileOpener {
public:
    CountedRef<Stream> open(const WideString& path, char mode, const NarrowString& description) override;
};

// The installed opener; a plain one is installed the first time none is.
FileOpener* currentFileOpener();
void setFileOpener(FileOpener* opener);
