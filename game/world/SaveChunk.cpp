// The chunk frame of saved games: writing with the size filled in afterwards, reading bounded by the chunk.
#include "game/world/SaveChunk.h"

#include "engine/core/FatalError.h"
#include "game/world/SaveErrors.h"

namespace {

// Frames data as tagged chunks whose size can be checked. A writer puts out a header with size 0,
// the caller writes the body to the same stream, and finish goes back to fill in the size. A
// reader is opened at a header and then passes calls on to its parent, stopping them at the
// chunk's end. Reader and parent share one position, so nested chunks must be read in turn, and
// skipToEnd moves the parent on to what follows. The size counts everything after the first 8
// bytes, the version word included.
constexpr std::uint32_t kPlainHeaderBytes = 8;

std::uint32_t headerBytes(ChunkForm form) {
    return form == ChunkForm::Versioned ? 12 : kPlainHeaderBytes;
}

void writeHeader(Stream& stream, std::uint32_t tag, std::uint32_t size, ChunkForm form) {
    writeU32(stream, tag);
    writeU32(stream, size);
    if (form == ChunkForm::Versioned)
        writeU32(stream, 0);
}

} // namespace

NarrowString tagText(std::uint32_t tag) {
    NarrowString text;
    // Lowest byte first, the order chunkTag packs them in: 0x44434241 gives "ABCD".
    for (int i = 0; i < 4; ++i)
        text += char((tag >> (8 * i)) & 0xFF);
    return text;
}

void writeU32(Stream& stream, std::uint32_t value) {
    unsigned char b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                          std::uint8_t(value >> 24)};
    stream.write(b, 4);
}

void writeI32(Stream& stream, std::int32_t value) {
    writeU32(stream, std::uint32_t(value));
}

std::uint32_t readU32(Stream& stream) {
    unsigned char b[4];
    stream.read(b, 4);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

std::int32_t readI32(Stream& stream) {
    return std::int32_t(readU32(stream));
}

// The start is taken before the header is written, so finish can come back to it.
SaveChunkWriter::SaveChunkWriter(Stream& stream, std::uint32_t tag, ChunkForm form)
    : m_stream(stream), m_start(stream.tell()), m_tag(tag), m_form(form) {
    writeHeader(m_stream, m_tag, 0, m_form);
}

void SaveChunkWriter::finish(std::initializer_list<std::uint32_t> words) {
    std::uint32_t end = m_stream.tell();
    m_stream.seek(m_start);
    // With a start of 100 and a 20-byte body the end is 132, and the size is 132 - 100 - 8 = 24:
    // the version word and the body.
    writeHeader(m_stream, m_tag, end - m_start - kPlainHeaderBytes, m_form);
    // The stream now stands on the first body byte, so the body must have begun with as many
    // placeholder words as are passed here; otherwise its data is overwritten.
    for (std::uint32_t word : words)
        writeU32(m_stream, word);
    m_stream.seek(end);
}

CountedRef<ChunkStream> ChunkStream::openVersioned(Stream& parent, std::uint32_t tag,
                                                   const NarrowString& tagMessage,
                                                   const NarrowString& objectName) {
    // Too few bytes for a header cannot hold the expected chunk either.
    if (std::uint64_t(parent.tell()) + headerBytes(ChunkForm::Versioned) > parent.size())
        failCorruptSave(parent, tagMessage);
    std::uint32_t start = parent.tell();
    SaveChunkHeader header;
    header.tag = readU32(parent);
    header.size = readU32(parent);
    header.version = readU32(parent);
    if (header.tag != tag)
        failCorruptSave(parent, tagMessage);
    if (header.version != 0)
        failObjectVersion(parent, objectName, "%08X", header.version);
    // Summed in 64 bits, since a damaged size near 2^32 would wrap to a small end and pass the
    // test below.
    std::uint64_t end = std::uint64_t(start) + kPlainHeaderBytes + header.size;
    // A size below 4 cannot even cover the version word already read.
    if (header.size < headerBytes(ChunkForm::Versioned) - kPlainHeaderBytes || end > parent.size())
        failCorruptSave(parent, "Size of chunk <" + tagText(tag) + "> out of bounds");
    return CountedRef<ChunkStream>(new ChunkStream(parent, header.tag, std::uint32_t(end)));
}

CountedRef<ChunkStream> ChunkStream::openPlain(Stream& parent) {
    std::uint32_t start = parent.tell();
    std::uint32_t tag = readU32(parent);
    std::uint32_t size = readU32(parent);
    std::uint64_t end = std::uint64_t(start) + kPlainHeaderBytes + size;
    if (end > parent.size())
        failCorruptSave(parent, "Size of chunk <" + tagText(tag) + "> out of bounds");
    return CountedRef<ChunkStream>(new ChunkStream(parent, tag, std::uint32_t(end)));
}

std::uint32_t ChunkStream::remaining() const {
    std::uint32_t position = tell();
    // The parent can be moved without this object, even past the end, where the unsigned
    // difference would wrap to a huge count.
    return position < m_end ? m_end - position : 0;
}

void ChunkStream::checkCount(std::uint64_t count, std::uint64_t itemSize) const {
    // Both factors are below 2^32, so the product cannot wrap in 64 bits.
    if (count * itemSize > remaining())
        fail("Count out of bounds in chunk <");
}

void ChunkStream::skipToEnd() {
    m_parent->seek(m_end);
}

void ChunkStream::seek(std::uint32_t position) {
    if (position > m_end)
        fail("Unexpected end of chunk <");
    m_parent->seek(position);
}

void ChunkStream::skip(std::int32_t distance) {
    // In 64 bits a step back past 0 turns negative and a long step forward does not wrap, so both
    // are caught.
    std::int64_t target = std::int64_t(tell()) + distance;
    if (target < 0 || target > m_end)
        fail("Unexpected end of chunk <");
    m_parent->seek(std::uint32_t(target));
}

void ChunkStream::read(void* destination, std::uint32_t count) {
    if (count > remaining())
        fail("Unexpected end of chunk <");
    m_parent->read(destination, count);
}

void ChunkStream::write(const void*, std::uint32_t) {
    onWriteError();
}

void ChunkStream::fail(const char* what) const {
    failCorruptSave(*m_parent, what + tagText(m_tag) + ">");
}
