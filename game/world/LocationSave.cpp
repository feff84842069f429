// The "LOCS" and "loc " chunks of saved games: every continent with its grid, objects and sub-chunks.
#include "game/world/Location.h"

#include <algorithm>
#include <cstring>

#include "engine/core/FatalError.h"
#include "game/world/MapGrid.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"

namespace {

// Writer and reader share these tags. "LOCS" holds one "loc " chunk per continent, and each of
// those ends with its "Stop" and "Pos0" sub-chunks.
constexpr std::uint32_t kLocsTag = chunkTag("LOCS");
constexpr std::uint32_t kLocTag = chunkTag("loc ");
constexpr std::uint32_t kStopTag = chunkTag("Stop");
constexpr std::uint32_t kPos0Tag = chunkTag("Pos0");

// Header with its count, the id field and the grid record: the least one continent takes.
constexpr std::uint64_t kLocationBytes = 12 + 4 + kLocationIdLength + 4 + 4096;
// Version byte, key and id of no characters, X and Y: the least one object record takes.
constexpr std::uint64_t kObjectRecordBytes = 1 + 2 + 2 + 8;
// A bit in the last word of "Pos0". It tells the reader to drop the transient objects that the
// configuration has just created again.
constexpr std::uint32_t kNoTransientObjects = 1;

} // namespace

bool Location::hasTransientObject() const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [](const CountedRef<MapObj>& object) { return object->isTransient(); });
}

// Sweeps the objects list only; the town and castle lists are left as they are.
void Location::removeTransientObjects() {
    std::erase_if(m_objects, [](const CountedRef<MapObj>& object) { return object->isTransient(); });
}

// The layout must stay in step with read() and readBody(): object count, id field, grid, object
// records, then sub-chunks up to the chunk's end.
void Location::write(Stream& stream) const {
    if (m_id.size() > kLocationIdLength)
        fatalError("Too long location id=%s", m_id.c_str());
    SaveChunkWriter chunk(stream, kLocTag);
    // Holds the place of the object count, which is known only after the transient objects have
    // been passed over; finish() gets the real number at the end.
    writeU32(stream, 0);
    // Zero-filled so that a short id is padded. An id of 16 characters fills the field and leaves
    // no terminating zero, which is why read() measures it with strnlen.
    char idField[kLocationIdLength] = {};
    std::memcpy(idField, m_id.data(), m_id.size());
    stream.write(idField, kLocationIdLength);
    m_grid->save(stream);
    std::uint32_t saved = 0;
    for (const CountedRef<MapObj>& object : m_objects) {
        if (object->isTransient())
            continue;
        object->save(stream);
        ++saved;
    }
    // Left out when there are no stops; readBody clears the list first, so a missing sub-chunk
    // reads back as none.
    if (!m_stops.empty()) {
        SaveChunkWriter stops(stream, kStopTag, ChunkForm::Plain);
        writeU32(stream, std::uint32_t(m_stops.size()));
        for (Point stop : m_stops) {
            writeI32(stream, stop.x);
            writeI32(stream, stop.y);
        }
        stops.finish();
    }
    SaveChunkWriter pos0(stream, kPos0Tag, ChunkForm::Plain);
    writeI32(stream, m_x0);
    writeI32(stream, m_y0);
    // All or nothing: if one transient object of three is left, the word is 0 and the reader keeps
    // all that the configuration creates; only with none left is it 1.
    writeU32(stream, hasTransientObject() ? 0 : kNoTransientObjects);
    pos0.finish();
    // The outer chunk is finished last, after its sub-chunks, as they are part of its contents.
    chunk.finish({saved});
}

void Location::read(Stream& stream, int index) {
    CountedRef<ChunkStream> chunk =
        ChunkStream::openVersioned(stream, kLocTag, "Expected tag loc ", formatString("Location #%d", index));
    std::uint32_t objectCount = readU32(*chunk);
    char idField[kLocationIdLength];
    chunk->read(idField, kLocationIdLength);
    NarrowString id(idField, strnlen(idField, kLocationIdLength));
    // The record stores the id but no icons or legends, so the continent must still exist under
    // "Maps" in the configuration.
    NarrowString path = "Maps." + id;
    CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), path);
    if (!node)
        fatalError("'Object <%s> not found in global Root", path.c_str());
    // Must come before the body: addObject and the error messages need the index and id, the saved
    // arrival cell has to overwrite X0 and Y0, and "Pos0" may remove objects created here.
    loadHeader(index, id, node);
    readBody(*chunk, objectCount);
    chunk->skipToEnd();
}

void Location::readBody(ChunkStream& chunk, std::uint32_t objectCount) {
    m_grid = makeRef<MapGrid>();
    m_grid->load(chunk);
    // The count comes from the file, so it is checked at 13 bytes per record (1 + 2 + 2 + 8)
    // before the loop runs on it.
    chunk.checkCount(objectCount, kObjectRecordBytes);
    for (std::uint32_t i = 0; i < objectCount; ++i) {
        CountedRef<MapObj> object = readMapObj(chunk, *this);
        // Transient kinds come from the configuration and are never written: such a record is damage.
        if (object->isTransient())
            failCorruptSave(chunk, "Transient object " + object->factory().key() + " in Location " + m_id);
        // Saved objects go behind those the header's blocks added, and objectAt returns the first
        // match in that order.
        addObject(object);
    }
    m_stops.clear();
    readSubChunks(chunk);
}

void Location::readSubChunks(ChunkStream& chunk) {
    // The sub-chunks carry no count: they run until the chunk's end, and their order does not
    // matter.
    while (chunk.tell() < chunk.end()) {
        CountedRef<ChunkStream> sub = ChunkStream::openPlain(chunk);
        if (sub->tag() == kStopTag) {
            std::uint32_t count = readU32(*sub);
            // Each stop takes 8 bytes, two 32-bit coordinates.
            sub->checkCount(count, 8);
            for (std::uint32_t i = 0; i < count; ++i) {
                Point stop;
                stop.x = readI32(*sub);
                stop.y = readI32(*sub);
                m_stops.push_back(stop);
            }
        } else if (sub->tag() == kPos0Tag) {
            m_x0 = readI32(*sub);
            m_y0 = readI32(*sub);
            // Only this bit is tested. The saved objects are already in the list but none of them
            // is transient, so the removal takes just those from the configuration.
            if (readU32(*sub) & kNoTransientObjects)
                removeTransientObjects();
        }
        // Sub-chunks of other tags are skipped whole.
        sub->skipToEnd();
    }
}

void writeLocations(Stream& stream) {
    const World& world = World::instance();
    SaveChunkWriter chunk(stream, kLocsTag);
    writeU32(stream, std::uint32_t(world.count()));
    for (int i = 0; i < world.count(); ++i)
        world.location(i)->write(stream);
    chunk.finish({std::uint32_t(world.count())});
}

LocationList readLocations(Stream& stream) {
    CountedRef<ChunkStream> chunk =
        ChunkStream::openVersioned(stream, kLocsTag, "Expected tag LOCS", "Locations");
    std::uint32_t count = readU32(*chunk);
    chunk->checkCount(count, kLocationBytes);
    // Sized only after the count was checked at 4132 bytes per continent (12 + 4 + 16 + 4 + 4096).
    LocationList locations(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        locations[i] = makeRef<Location>();
        // The index is the place in the chunk, as no record stores it; writing in index order is
        // what keeps it the same after loading.
        locations[i]->read(*chunk, int(i));
    }
    chunk->skipToEnd();
    return locations;
}
