// What the load-game screen shows of one saved game, read from the file's header, its language name
// and its information entries alone. Save files are outside input: nothing in them can end the
// program here, and every length is held to the file, the information block and the reader's buffers.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Stream.h"

struct SaveEntry {
    // The save's name without ".sav".
    NarrowString fileName;
    // The file name, or the hero's name from the entry "Name".
    WideString displayName;
    DateTime savedAt;
    // The language name, cut before its first '.'.
    NarrowString language;
    // "Img\Heroes\<class>" for a hero class; empty otherwise.
    NarrowString portrait;
    WideString daysLeft;
    WideString difficulty;
    // False when the file could not be opened or is shorter than its header: it is listed by its
    // name and can be erased, but not loaded.
    bool readable = false;
};

// The entry of the save of that name in the program folder.
SaveEntry readSaveEntry(const NarrowString& fileName);
// The entry read from a stream that is open at any position; `fileName` names it.
SaveEntry readSaveEntry(Stream& stream, const NarrowString& fileName);

// Newest first: year, month, day, hour, minute, second, millisecond.
bool isSavedLater(const SaveEntry& a, const SaveEntry& b);
