// The spell book's SPLS chunk: the entries in id order, each an id and its count.
#include "game/world/SpellContainer.h"

#include <climits>

#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/StreamStrings.h"

namespace {

constexpr std::uint32_t kSpellsTag = chunkTag("SPLS");
// The smallest entry: an empty id's length and the count.
constexpr std::uint32_t kMinEntryBytes = 2 + 4;

} // namespace

void SpellContainer::save(Stream& stream) const {
    SaveChunkWriter chunk(stream, kSpellsTag);
    writeU32(stream, std::uint32_t(m_counts.size()));
    for (const auto& [id, n] : m_counts) {
        writeString(stream, id);
        writeI32(stream, n);
    }
    chunk.finish();
}

void SpellContainer::load(Stream& stream) {
    m_counts.clear();
    m_total = 0;
    CountedRef<ChunkStream> chunk = ChunkStream::openVersioned(
        stream, kSpellsTag, "Cant load spells. Expected tag SPLS", "Spell Container");
    std::uint32_t entries = readU32(*chunk);
    chunk->checkCount(entries, kMinEntryBytes);
    std::int64_t total = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        NarrowString id = readString(*chunk);
        std::int32_t n = readI32(*chunk);
        // The book is written with each id once, and counts only fall to 0; anything else is damage
        // that would break the total.
        total += n;
        if (n < 0 || total > INT_MAX || !m_counts.emplace(id, n).second)
            failCorruptSave(stream, "Cant load spells. Bad entry <" + id + ">");
    }
    if (chunk->remaining() != 0)
        failCorruptSave(stream, "Cant load spells. Chunk size does not match its entries");
    m_total = int(total);
}
