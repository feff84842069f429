// Paths of saved games, the steps that put a written save in place, and the first free save name.
#include <vector>

#include "engine/core/FatalError.h"
#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/ResourceRegistry.h"

namespace {

const WideString kSaveExtension = u".sav";
const WideString kBackupSuffix = u".bak";
const WideString kTemporarySuffix = u".tmp";

bool renameStep(const WideString& from, const WideString& to) {
    auto rename = resourceRegistry().saveFileCalls.rename;
    return rename ? rename(from, to) : renameFile(from, to);
}

bool removeStep(const WideString& path) {
    auto remove = resourceRegistry().saveFileCalls.remove;
    return remove ? remove(path) : deleteFile(path);
}

// The names of the program folder's files that end in `suffix`, without it (letter case ignored, as
// the device's search ignores it). Collected first: the callers rename and delete what they find.
std::vector<WideString> namesEndingIn(const WideString& suffix) {
    std::vector<WideString> names;
    FolderIterator files;
    for (files.open(appFolder() + u"*" + suffix); files.valid(); files.next()) {
        WideString file = files.name();
        if (file.size() > suffix.size())
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    return names;
}

} // namespace

WideString savePath(const NarrowString& name) {
    return appFolder() + toWide(name) + kSaveExtension;
}

WideString saveTemporaryPath(const NarrowString& name) {
    return savePath(name) + kTemporarySuffix;
}

WideString saveBackupPath(const NarrowString& name) {
    return savePath(name) + kBackupSuffix;
}

CountedRef<Stream> createSaveFile(const NarrowString& name) {
    const WideString path = saveTemporaryPath(name);
    if (auto create = resourceRegistry().saveFileCalls.create)
        return create(path);
    return openFileStream(toNarrow(path), 'c').get();
}

void commitSaveFile(const NarrowString& name) {
    const WideString save = savePath(name);
    const WideString backup = saveBackupPath(name);
    // The device's move never replaces a file: the old save steps aside first and stays as the
    // backup until the new one is in place.
    if (fileExists(save)) {
        // An older backup is in the way; when there is none the delete fails, which is fine.
        removeStep(backup);
        if (!renameStep(save, backup))
            fatalErrorText("Write error in " + toNarrow(backup));
    }
    if (!renameStep(saveTemporaryPath(name), save))
        fatalErrorText("Write error in " + toNarrow(save));
}

void deleteSaveBackup(const NarrowString& name) {
    // When there is no backup the delete fails, which is fine.
    removeStep(saveBackupPath(name));
}

void recoverSaveFiles() {
    for (const WideString& save : namesEndingIn(kSaveExtension + kBackupSuffix)) {
        const WideString path = appFolder() + save + kSaveExtension;
        if (!fileExists(path))
            renameStep(path + kBackupSuffix, path);
    }
    for (const WideString& save : namesEndingIn(kSaveExtension + kTemporarySuffix))
        removeStep(appFolder() + save + kSaveExtension + kTemporarySuffix);
}

CountedRef<Stream> openSaveFile(const NarrowString& name) {
    return openFileStream(toNarrow(savePath(name)), 'r').get();
}

void deleteSave(const NarrowString& name) {
    deleteFile(savePath(name));
    deleteFile(saveBackupPath(name));
}

NarrowString firstFreeSaveName() {
    for (int n = 1;; ++n) {
        NarrowString name = std::to_string(n);
        if (!fileExists(savePath(name)) && !fileExists(saveBackupPath(name)))
            return name;
    }
}
