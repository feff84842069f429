// The game's chunks in their order, read into a new game and put in place of the one in play.
#include "game/world/SavedGame.h"

#include "engine/core/FatalError.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/SaveGame.h"

namespace {

constexpr std::uint32_t kVillainsTag = chunkTag("VILS");
// Number, located flag and two empty strings: the least one villain's entry takes.
constexpr std::uint64_t kVillainEntryBytes = 1 + 1 + 2 + 2;

// The game has no villains yet: their chunk is written with none.
void writeVillains(Stream& stream) {
    SaveChunkWriter chunk(stream, kVillainsTag);
    writeU32(stream, 0);
    chunk.finish({0});
}

// Every entry names a villain the configuration would have to define; there is none.
void readVillains(Stream& stream) {
    CountedRef<ChunkStream> chunk =
        ChunkStream::openVersioned(stream, kVillainsTag, "Expected tag VILS", "Villains Definition");
    const std::uint32_t count = readU32(*chunk);
    chunk->checkCount(count, kVillainEntryBytes);
    if (count > 0) {
        std::uint8_t number = 0;
        chunk->read(&number, 1);
        fatalError("Invalid number of Villain = %d", number);
    }
    if (chunk->remaining() != 0)
        failCorruptSave(stream, "Unexpected data in chunk <VILS>");
}

} // namespace

void writeGameChunks(Stream& stream) {
    writeLocations(stream);
    writeVillains(stream);
}

SavedGame readGameChunks(Stream& stream) {
    SavedGame game;
    game.continents = readLocations(stream);
    readVillains(stream);
    if (stream.tell() != stream.size())
        failCorruptSave(stream, "Unexpected data after the last chunk");
    return game;
}

void SavedGame::install() {
    World::instance().assign(std::move(continents));
}
