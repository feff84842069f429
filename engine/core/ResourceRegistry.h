// The resource registry: resource chains and lookup, the settings file, and saved-game paths.
#pragma once

#include <map>

#include "engine/core/FileOpener.h"
#include "engine/core/ResourceSource.h"

// The registry's state: one global, reached through resourceRegistry().
struct ResourceRegistry {
    WideString settingsPath;
    std::map<NarrowString, NarrowString> settings;
    CountedRef<SourceChain> commonChain = makeRef<SourceChain>();
    std::map<NarrowString, CountedRef<SourceChain>> languageChains;
    CountedRef<SourceChain> currentLanguageChain;
    // The step that moves a rewritten settings file over the old one (tests simulate failures).
    bool (*replaceSettingsFile)(const WideString& from, const WideString& to) = nullptr;
    // The file calls that write a saved game and put it in place (tests make one of them fail);
    // null calls are the ordinary ones.
    struct SaveFileCalls {
        CountedRef<Stream> (*create)(const WideString& path) = nullptr;
        bool (*rename)(const WideString& from, const WideString& to) = nullptr;
        bool (*remove)(const WideString& path) = nullptr;
    } saveFileCalls;
};

ResourceRegistry& resourceRegistry();
// Back to the state before any settings were loaded (tests).
void resetResourceRegistry();

// Resource lookup: the current language's chain first, then the common chain.
CountedRef<Stream> findResource(const NarrowString& name);
// As findResource; a resource nothing has is fatal ("Resource not found: %s"). Returned unopened.
CountedRef<Stream> openResource(const NarrowString& name);
bool resourceExists(const NarrowString& name);

// Makes the settings section of that name the current language's chain (none for an unknown name).
void selectLanguage(const NarrowString& section);
int languageCount();
// The i-th section name in byte order.
NarrowString languageName(int i);
// Whether the i-th language's own chain has its language file (name + ".lng.txt").
bool languageHasText(int i);

enum class SourceKind { Folder, Package };
// An unnamed source on a folder or a package (a path relative to the program's folder); packages
// open through the installed file opener.
CountedRef<ResourceSource> makeResourceSource(const NarrowString& path, SourceKind kind);
// Adds a folder or package (a path relative to the program's folder) to the common chain ("") or
// a language's chain, replacing a source of the same name; an unknown chain name does nothing.
void addResourceSource(const NarrowString& chain, const NarrowString& path, SourceKind kind);
void removeResourceSource(const NarrowString& chain, const NarrowString& sourceName);

// The settings file: sections of resource folders and packages, and global key=value settings.
void loadCfg(const WideString& path);
// The stored value; a missing key is stored with the default (so that saving writes it).
NarrowString getSetting(const NarrowString& key, const NarrowString& defaultValue);
bool hasSetting(const NarrowString& key);
void setSetting(const NarrowString& key, const NarrowString& value);
// Rewrites the settings file with every setting, keeping its other lines; written to a temporary
// file beside it that then replaces it, so the old file stays whole until the new one is.
void saveSettings();

// Saved games: <program folder><name>.sav. A save is written whole to <path>.tmp; while it takes the
// old file's place that one is kept as <path>.bak, so a kill at any moment leaves one whole game.
WideString savePath(const NarrowString& name);
WideString saveTemporaryPath(const NarrowString& name);
WideString saveBackupPath(const NarrowString& name);
// A new "c" stream on the save's temporary file, unopened.
CountedRef<Stream> createSaveFile(const NarrowString& name);
// Puts the written temporary file in place: an older backup is deleted, the save becomes the backup and
// the temporary file the save. A failed move is fatal ("Write error in <path>").
void commitSaveFile(const NarrowString& name);
void deleteSaveBackup(const NarrowString& name);
// Mends what an interrupted save left: a backup without its save becomes the save again, and stray
// temporary files are deleted.
void recoverSaveFiles();
CountedRef<Stream> openSaveFile(const NarrowString& name);
// Deletes the save and any backup of it (which would otherwise come back as the save).
void deleteSave(const NarrowString& name);
// The smallest n >= 1 with neither a save nor a backup of that name, as text.
NarrowString firstFreeSaveName();
