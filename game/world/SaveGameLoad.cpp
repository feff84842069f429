// Loading a saved game: the file checked piece by piece, its data unpacked, its chunks read into a new
// game that then replaces the one in play, and the language it was saved with taken up.
#include "engine/core/Compression.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/GameMaps.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/SaveFile.h"
#include "game/world/SaveGame.h"
#include "game/world/SavedGame.h"
#include "game/world/StreamStrings.h"

namespace {

// Room for the header, the language, the information entries and a data block of the largest
// unpacked size (deflate adds a few bytes in a thousand at worst): nothing larger is read.
constexpr std::uint32_t kMaxSaveFileSize = kMaxUnpackedSize + (kMaxUnpackedSize >> 8) + (1u << 16);

// The whole file in memory, so that every read is checked against its real size.
CountedRef<MemoryStream> readFile(const NarrowString& name) {
    CountedRef<Stream> file = openSaveFile(name);
    if (file->size() > kMaxSaveFileSize)
        failCorruptSave(*file, "File too large");
    ReadBuffer bytes = readWholeStream(file);
    CountedRef<MemoryStream> copy = MemoryStream::create(file->name());
    copy->write(bytes.data(), bytes.size());
    copy->seek(0);
    return copy;
}

bool fitsFile(std::uint32_t offset, std::uint32_t size, std::uint32_t fileSize) {
    return std::uint64_t(offset) + size <= fileSize;
}

SaveFileHeader readCheckedHeader(MemoryStream& file) {
    if (file.size() < kSaveHeaderSize)
        failCorruptSave(file, "File too short for its header");
    SaveFileHeader header = readSaveHeader(file);
    if (!header.signatureMatches)
        failCorruptSave(file, "Not a saved game");
    if (header.version > kSaveFileVersion)
        failObjectVersion(file, "Game Save data", "%08X", header.version);
    if (header.fileSize != file.size())
        failCorruptSave(file, "File size differs from its header");
    if (!fitsFile(header.infoOffset, header.infoSize, file.size()))
        failCorruptSave(file, "Information block out of bounds");
    if (!fitsFile(header.dataOffset, header.dataSize, file.size()))
        failCorruptSave(file, "Data block out of bounds");
    return header;
}

// The language file name right after the header.
NarrowString readLanguageName(MemoryStream& file) {
    const std::uint32_t left = file.size() - file.tell();
    unsigned char length[2] = {};
    if (left >= 2) {
        file.read(length, 2);
        file.skip(-2);
    }
    if (left < 2 || left - 2 < std::uint32_t(length[0] | length[1] << 8))
        failCorruptSave(file, "Language name out of bounds");
    return readString(file);
}

// The chunks of the data block, unpacked when the block is compressed.
CountedRef<MemoryStream> readChunkBytes(MemoryStream& file, const SaveFileHeader& header) {
    file.seek(header.dataOffset);
    CountedRef<MemoryStream> chunks = MemoryStream::create(file.name());
    if (!(header.flags & kSaveDataCompressed)) {
        if (header.dataSize > kMaxUnpackedSize)
            failCorruptSave(file, "Unpacked data too large");
        chunks->write(file.data(), header.dataSize);
        chunks->seek(0);
        return chunks;
    }
    if (header.dataSize < 4)
        failCorruptSave(file, "Data block too short");
    const std::uint32_t unpackedSize = readU32(file);
    if (unpackedSize > kMaxUnpackedSize)
        failCorruptSave(file, "Unpacked data too large");
    chunks->resize(unpackedSize);
    if (!unpackExactly(file.data(), header.dataSize - 4, chunks->data(), unpackedSize))
        failCorruptSave(file, "Damaged compressed data");
    return chunks;
}

void readSaveFile(const NarrowString& name, SavedGame& game) {
    CountedRef<MemoryStream> file = readFile(name);
    const SaveFileHeader header = readCheckedHeader(*file);
    game.language = readLanguageName(*file);
    // The continents' header keys come from the configuration: the maps the game was played on.
    loadMapTrailer(*file, header.dataOffset + header.dataSize);
    CountedRef<MemoryStream> chunks = readChunkBytes(*file, header);
    readGameChunks(*chunks, game);
}

// Only to a language of the settings that has its text; the fonts follow the language.
void takeUpLanguage(const NarrowString& fileName) {
    const NarrowString name = fileName.substr(0, fileName.find('.'));
    if (name == currentLanguageName())
        return;
    for (int i = 0; i < languageCount(); ++i) {
        if (languageName(i) == name && languageHasText(i)) {
            loadLanguage(name + ".lng.txt");
            loadFonts();
            return;
        }
    }
}

} // namespace

void loadGame(const NarrowString& name) {
    recoverSaveFiles();
    SavedGame game;
    readSaveFile(name, game);
    game.install();
    CurrentSaveName::set(name);
    takeUpLanguage(game.language);
}
