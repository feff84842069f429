// Paths of saved games, their backups and the first free save name.
#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/ResourceRegistry.h"

namespace {

WideString backupPath(const NarrowString& name) {
    return savePath(name) + u".bak";
}

} // namespace

WideString savePath(const NarrowString& name) {
    return appFolder() + toWide(name) + u".sav";
}

CountedRef<Stream> createSaveFile(const NarrowString& name) {
    const WideString path = savePath(name);
    if (fileExists(path)) {
        if (fileExists(backupPath(name)))
            deleteFile(backupPath(name));
        renameFile(path, backupPath(name));
    }
    return openFileStream(toNarrow(path), 'c').get();
}

void deleteSaveBackup(const NarrowString& name) {
    if (fileExists(backupPath(name)))
        deleteFile(backupPath(name));
}

CountedRef<Stream> openSaveFile(const NarrowString& name) {
    return openFileStream(toNarrow(savePath(name)), 'r').get();
}

void deleteSave(const NarrowString& name) {
    deleteFile(savePath(name));
}

NarrowString firstFreeSaveName() {
    for (int n = 1;; ++n) {
        NarrowString name = std::to_string(n);
        if (!fileExists(savePath(name)))
            return name;
    }
}
