// The language text table: every text the player sees, looked up by its English key.
#pragma once

#include "engine/core/ReadBuffer.h"

// Loads "<Language>.lng.txt" through the resources: selects the language's resource chain, reads
// the UTF-16 file (with its character map), then records it as "CurLanguage" and saves settings.
void loadLanguage(const NarrowString& fileName);

// Reads the bytes of a language file (signature, header, entries) into the cleared table; the
// file name goes into the error messages. The part of loadLanguage that reads outside input.
void readLanguageText(ReadBuffer& buffer, const NarrowString& fileName);

// The text of `key` (with "|context" first when a context is given), else the key itself.
WideString translate(const NarrowString& key);
WideString translate(const NarrowString& key, const NarrowString& context);

// Replaces each unit that the current character map maps.
void mapCharacters(WideString& text);

NarrowString currentLanguageName();
NarrowString currentLanguageFile();

// UTF-16 little-endian reading: one unit (0 and the end of the buffer when less than two bytes
// remain), and one line up to LF with every CR dropped.
char16_t readWideUnit(ReadBuffer& buffer);
WideString readWideLine(ReadBuffer& buffer);

// Empties the table, the character map and the names (tests).
void resetLanguageTable();
