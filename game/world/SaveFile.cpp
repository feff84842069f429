// The saved-game file's header and information entries.
#include "game/world/SaveFile.h"

#include <algorithm>
#include <cstring>

#include "game/world/SaveChunk.h"

namespace {

// Converts the save's fixed header and its information entries to and from bytes. The header is a
// signature and nine words, with the date and time packed into the last two. Entries have no
// count: they follow one another from infoOffset until infoSize is used up, so a reader needs the
// header first. A wrong signature is only recorded in the header, and the caller decides what to
// do about it.
constexpr char kSignature[12] = "OVSave";
// (48 - 12) / 4 = 9 words; a new header field needs a larger kSaveHeaderSize and a place in both
// word lists.
constexpr std::uint32_t kHeaderWords = (kSaveHeaderSize - sizeof kSignature) / 4;

void writeU16(Stream& stream, size_t value) {
    unsigned char bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
    stream.write(bytes, 2);
}

std::uint32_t readU16(Stream& stream) {
    unsigned char bytes[2];
    stream.read(bytes, 2);
    return bytes[0] | std::uint32_t(bytes[1]) << 8;
}

} // namespace

void SaveFileHeader::setSavedAt(const DateTime& when) {
    // Year 2004, month 4, day 16 give 0x07D40410; savedAt takes the same bits apart.
    date = std::uint32_t(when.year) << 16 | std::uint32_t(when.month) << 8 | std::uint32_t(when.day);
    time = std::uint32_t(when.hour) << 8 | std::uint32_t(when.minute);
}

DateTime SaveFileHeader::savedAt() const {
    DateTime when;
    when.year = int(date >> 16);
    when.month = int(date >> 8 & 0xFF);
    when.day = int(date & 0xFF);
    when.hour = int(time >> 8 & 0xFF);
    when.minute = int(time & 0xFF);
    return when;
}

void writeSaveHeader(Stream& stream, const SaveFileHeader& header) {
    stream.write(kSignature, sizeof kSignature);
    // This order is the file layout and must match the list in readSaveHeader.
    const std::uint32_t words[kHeaderWords] = {header.version,  header.fileSize,   header.infoOffset,
                                               header.infoSize, header.dataOffset, header.dataSize,
                                               header.flags,    header.date,       header.time};
    for (std::uint32_t word : words)
        writeU32(stream, word);
}

SaveFileHeader readSaveHeader(Stream& stream) {
    SaveFileHeader header;
    char signature[sizeof kSignature];
    stream.read(signature, sizeof signature);
    // All 12 bytes count, the zero padding included.
    header.signatureMatches = std::memcmp(signature, kSignature, sizeof signature) == 0;
    std::uint32_t* const words[kHeaderWords] = {&header.version,  &header.fileSize,   &header.infoOffset,
                                                &header.infoSize, &header.dataOffset, &header.dataSize,
                                                &header.flags,    &header.date,       &header.time};
    for (std::uint32_t* word : words)
        *word = readU32(stream);
    return header;
}

void writeSaveInfo(Stream& stream, const SaveInfoEntry& entry) {
    const size_t keyLength = std::min(entry.key.size(), kMaxSaveInfoKey);
    const size_t valueLength = std::min(entry.value.size(), kMaxSaveInfoValue);
    // The length without padding is stored: a 5-character key is written as 5 but takes 6 bytes,
    // and the reader works out the padding again.
    writeU16(stream, keyLength);
    writeU16(stream, valueLength);
    NarrowString key = entry.key.substr(0, keyLength);
    // The value starts at an even offset from the entry.
    if (keyLength % 2)
        key += '\0';
    stream.write(key.data(), std::uint32_t(key.size()));
    for (size_t i = 0; i < valueLength; ++i)
        writeU16(stream, entry.value[i]);
}

std::vector<SaveInfoEntry> readSaveInfo(Stream& stream, const SaveFileHeader& header) {
    std::vector<SaveInfoEntry> entries;
    // The block ends at the stream's end at the latest, even if the header claims more.
    const std::uint64_t end =
        std::min<std::uint64_t>(std::uint64_t(header.infoOffset) + header.infoSize, stream.size());
    stream.seek(header.infoOffset);
    while (stream.tell() + std::uint64_t(4) <= end) {
        const std::uint32_t keyLength = readU16(stream);
        const std::uint32_t valueLength = readU16(stream);
        const std::uint32_t paddedKey = keyLength + keyLength % 2;
        // The lengths are already read, so only the texts are counted: a key of 5 and a value of 3
        // need 6 + 6 = 12 bytes. The test comes before the resize, so a damaged length reserves no
        // memory.
        if (stream.tell() + std::uint64_t(paddedKey) + 2 * valueLength > end)
            break;
        SaveInfoEntry entry;
        entry.key.resize(paddedKey);
        if (paddedKey)
            stream.read(entry.key.data(), paddedKey);
        // Drops the padding byte, which had to be read to reach the value.
        entry.key.resize(keyLength);
        for (std::uint32_t i = 0; i < valueLength; ++i)
            entry.value += char16_t(readU16(stream));
        entries.push_back(std::move(entry));
    }
    return entries;
}
