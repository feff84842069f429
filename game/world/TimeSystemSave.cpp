// The time system's TIME chunk: days left, week, steps of the day, time stop and the unit of the week.
#include "game/world/TimeSystem.h"

#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/StreamStrings.h"

namespace {

constexpr std::uint32_t kTimeTag = chunkTag("TIME");

} // namespace

void TimeSystem::save(Stream& stream) const {
    SaveChunkWriter chunk(stream, kTimeTag);
    writeI32(stream, m_daysLeft);
    writeI32(stream, m_week);
    writeI32(stream, m_stepsToday);
    writeI32(stream, m_timeStop);
    writeU32(stream, 0);
    writeString(stream, m_unitOfWeek);
    chunk.finish();
}

void TimeSystem::load(Stream& stream) {
    CountedRef<ChunkStream> chunk = ChunkStream::openVersioned(stream, kTimeTag, "Expected tag TIME", "Time");
    loadRules();
    m_daysLeft = readI32(*chunk);
    m_week = readI32(*chunk);
    m_stepsToday = readI32(*chunk);
    m_timeStop = readI32(*chunk);
    readU32(*chunk);
    m_unitOfWeek = readString(*chunk);
    if (chunk->remaining() != 0)
        failCorruptSave(stream, "Size of chunk <TIME> does not match its contents");
}
