// The game's chunks in their order, read into a new game and put in place of the one in play.
#include "game/world/SavedGame.h"

#include "engine/core/FatalError.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/SaveGame.h"

namespace {

MainHero* s_heroUnderLoad = nullptr;

// The new hero is the one the chunks' readers mark while they run, whatever ends the reading.
class HeroUnderLoad {
public:
    explicit HeroUnderLoad(MainHero& hero) : m_previous(s_heroUnderLoad) { s_heroUnderLoad = &hero; }
    ~HeroUnderLoad() { s_heroUnderLoad = m_previous; }
    HeroUnderLoad(const HeroUnderLoad&) = delete;
    HeroUnderLoad& operator=(const HeroUnderLoad&) = delete;

private:
    MainHero* m_previous;
};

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

MainHero& heroUnderLoad() {
    return s_heroUnderLoad ? *s_heroUnderLoad : MainHero::instance();
}

void writeGameChunks(Stream& stream) {
    writeLocations(stream);
    MainHero::instance().save(stream);
    TimeSystem::instance().save(stream);
    writeVillains(stream);
}

void readGameChunks(Stream& stream, SavedGame& game) {
    HeroUnderLoad loading(game.hero);
    game.continents = readLocations(stream);
    game.hero.load(stream, int(game.continents.size()));
    game.time.load(stream);
    readVillains(stream);
    if (stream.tell() != stream.size())
        failCorruptSave(stream, "Unexpected data after the last chunk");
}

void SavedGame::install() {
    World::instance().assign(std::move(continents));
    MainHero::instance() = hero;
    installHeroLeadership();
    TimeSystem::instance() = time;
}
