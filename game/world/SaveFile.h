// The saved-game file around the game's chunks: the fixed header, the language name after it and the
// information entries that the load-game screen shows without reading the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Stream.h"

constexpr std::uint32_t kSaveHeaderSize = 48;
constexpr std::uint32_t kSaveFileVersion = 1;
// Flags bit 0: the data block is a zlib stream (always so when written).
constexpr std::uint32_t kSaveDataCompressed = 1;

// The 48 bytes at the start of the file; all numbers little-endian.
struct SaveFileHeader {
    // "OVSave", zero-padded to 12 bytes.
    bool signatureMatches = true;
    std::uint32_t version = kSaveFileVersion;
    std::uint32_t fileSize = 0;
    std::uint32_t infoOffset = 0;
    std::uint32_t infoSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t flags = kSaveDataCompressed;
    // year << 16 | month << 8 | day (month and day from 0), and hour << 8 | minute.
    std::uint32_t date = 0;
    std::uint32_t time = 0;

    void setSavedAt(const DateTime& when);
    DateTime savedAt() const;
};

// Writes the signature and the fields.
void writeSaveHeader(Stream& stream, const SaveFileHeader& header);
// Reads 48 bytes and tells whether they begin with the signature.
SaveFileHeader readSaveHeader(Stream& stream);

// One information entry: a narrow key and its UTF-16 value.
struct SaveInfoEntry {
    NarrowString key;
    WideString value;
};

// The longest key and value the load-game screen holds.
constexpr size_t kMaxSaveInfoKey = 255;
constexpr size_t kMaxSaveInfoValue = 1023;

// Key length, value length, the key padded to an even length, the value; longer texts are cut to what
// the load-game screen holds.
void writeSaveInfo(Stream& stream, const SaveInfoEntry& entry);
// The entries of the information block; reading stops at an entry that does not fit the block.
std::vector<SaveInfoEntry> readSaveInfo(Stream& stream, const SaveFileHeader& header);
