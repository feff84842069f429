// The installed file opener of resource packages.
#include "engine/core/FileOpener.h"

#include "engine/core/FileStream.h"

namespace {
FileOpener* g_opener = nullptr;
}

// The returned reference is taken before the temporary one from openFileStream is dropped, so the
// stream survives the conversion.
CountedRef<Stream> DiskFileOpener::open(const WideString& path, char mode, const NarrowString&) {
    return openFileStream(toNarrow(path), mode).get();
}

FileOpener* currentFileOpener() {
    if (!g_opener) {
        static DiskFileOpener s_diskOpener;
        g_opener = &s_diskOpener;
    }
    return g_opener;
}

// The opener is not owned; null brings back the plain one.
void setFileOpener(FileOpener* opener) {
    g_opener = opener;
}
