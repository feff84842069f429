// Writing a saved game and listing the saves.
#include "game/world/SaveGame.h"

#include "engine/core/Compression.h"
#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/GameMaps.h"
#include "game/world/MainHero.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveFile.h"
#include "game/world/StreamStrings.h"
#include "game/world/TimeSystem.h"

namespace {

// Writes a save in one pass, then returns to its start. The first header only holds the place,
// because offsets and sizes are known after the language, entries, packed chunks and map trailer
// have been written; the second overwrites it with the same length. saveGame wraps this in the
// file steps: settle the name, write a new file, commit it, and only then drop the backup. The
// listing works from file names alone and opens no save.
constexpr std::uint32_t kPackBufferSize = 8192;

std::vector<SaveInfoEntry> gameInfoEntries() {
    const MainHero& hero = MainHero::instance();
    return {
        {"Name", hero.fullName()},
        {"Class", toWide(hero.className())},
        {"Difficulty", toWide(std::to_string(hero.difficulty()))},
        {"Days Left", toWide(std::to_string(TimeSystem::instance().daysLeft()))},
    };
}

// What `compose` writes, composed in memory and written to the file in one piece: the device's file
// calls cost far more than a few bytes in memory.
template <typename Compose> void writeInOnePiece(Stream& file, Compose compose) {
    CountedRef<MemoryStream> bytes = MemoryStream::create();
    compose(*bytes);
    // data() is taken from the current position, so the stream must be rewound first.
    bytes->seek(0);
    file.write(bytes->data(), bytes->size());
}

// The header (written again once the offsets and sizes are known), the language, the information
// entries, the data.
void writeSaveFile(const CountedRef<Stream>& file) {
    StreamGuard guard(file);
    SaveFileHeader header;
    header.setSavedAt(getLocalDateTime());
    writeInOnePiece(*file, [&](Stream& head) {
        writeSaveHeader(head, header);
        writeString(head, currentLanguageName() + ".lng.txt");
        // The head is the first thing in the file, so a position in memory is also the offset in
        // the file.
        header.infoOffset = head.tell();
        for (const SaveInfoEntry& entry : gameInfoEntries())
            writeSaveInfo(head, entry);
        header.infoSize = head.tell() - header.infoOffset;
    });
    header.dataOffset = file->tell();
    writeCompressedData(file);
    header.dataSize = file->tell() - header.dataOffset;
    // Written after dataSize is taken: the trailer lies outside the data block, and the loader
    // finds it at dataOffset + dataSize.
    writeMapTrailer(*file);
    header.fileSize = file->tell();
    file->seek(0);
    writeInOnePiece(*file, [&](Stream& head) { writeSaveHeader(head, header); });
}

} // namespace

void saveGame() {
    ensureSaveName();
    const NarrowString name = CurrentSaveName::get();
    writeSaveFile(createSaveFile(name));
    commitSaveFile(name);
    deleteSaveBackup(name);
}

void writeCompressedData(const CountedRef<Stream>& file) {
    CountedRef<MemoryStream> chunks = MemoryStream::create();
    writeGameChunks(*chunks);
    const std::uint32_t size = chunks->size();
    // The unpacked length stands uncompressed before the zlib stream, so the loader can size its
    // buffer. These 4 bytes count towards dataSize.
    writeU32(*file, size);
    chunks->seek(0);
    ZipPacker packer;
    packer.init(Z_DEFAULT_COMPRESSION);
    packer.setSink(file, kPackBufferSize);
    packer.write(chunks->data(), size);
    packer.finish();
}

NarrowString listSaveFiles() {
    recoverSaveFiles();
    NarrowString names;
    FolderIterator files;
    for (files.open(appFolder() + u"*.sav"); files.valid(); files.next()) {
        const NarrowString file = toNarrow(files.name());
        const size_t dot = file.rfind('.');
        // The last dot decides, and case matters: "a.b.sav" is listed as "a.b", while "a.SAV" is
        // left out.
        if (dot == NarrowString::npos || file.compare(dot, NarrowString::npos, ".sav") != 0)
            continue;
        if (!names.empty())
            names += '\n';
        names += file.substr(0, dot);
    }
    return names;
}
