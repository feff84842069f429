// The frame every chunk of a saved game shares: tag, size written back, and a reader bounded by the chunk.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/core/Stream.h"

// Four characters in reading order as one word: the first character is the low byte.
constexpr std::uint32_t chunkTag(const char (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) | std::uint32_t(std::uint8_t(text[1])) << 8 |
           std::uint32_t(std::uint8_t(text[2])) << 16 | std::uint32_t(std::uint8_t(text[3])) << 24;
}
// The four characters of a tag word, as they stand in the file.
NarrowString tagText(std::uint32_t tag);

// The three words a chunk opens with. Sub-chunks inside a chunk carry only tag and size.
struct SaveChunkHeader {
    std::uint32_t tag = 0;
    // The bytes after the first 8 up to the chunk's end, sub-chunks included.
    std::uint32_t size = 0;
    std::uint32_t version = 0;
};

// Whether a chunk carries the version word after its size.
enum class ChunkForm { Versioned, Plain };

// Little-endian words, as every chunk stores its numbers.
void writeU32(Stream& stream, std::uint32_t value);
void writeI32(Stream& stream, std::int32_t value);
std::uint32_t readU32(Stream& stream);
std::int32_t readI32(Stream& stream);

// Writes one chunk: the header with size 0 when built, the real size (and any count words that
// follow the version) when finished; the stream is left at the chunk's end.
class SaveChunkWriter {
public:
    SaveChunkWriter(Stream& stream, std::uint32_t tag, ChunkForm form = ChunkForm::Versioned);
    SaveChunkWriter(const SaveChunkWriter&) = delete;
    SaveChunkWriter& operator=(const SaveChunkWriter&) = delete;

    // `words` are rewritten right after the header, where the body wrote placeholders for them.
    void finish(std::initializer_list<std::uint32_t> words = {});

private:
    Stream& m_stream;
    std::uint32_t m_start;
    std::uint32_t m_tag;
    ChunkForm m_form;
};

// The body of one chunk as a stream of its own: reads may not pass the chunk's end (a damaged save is
// reported naming the chunk, never read into the next one), and every count is checked against what
// the chunk still holds before anything is allocated for it. Positions are those of the whole stream.
class ChunkStream : public Stream {
public:
    // Reads the header at the parent's position. Its size must fit the parent (a chunk stream or the
    // whole stream); a versioned chunk must carry `tag` and version 0, reported with `tagMessage`
    // ("Expected tag LOCS") and `objectName` ("Locations").
    static CountedRef<ChunkStream> openVersioned(Stream& parent, std::uint32_t tag,
                                                 const NarrowString& tagMessage,
                                                 const NarrowString& objectName);
    // Reads a sub-chunk's tag and size at the parent's position, whatever the tag.
    static CountedRef<ChunkStream> openPlain(Stream& parent);

    std::uint32_t tag() const { return m_tag; }
    std::uint32_t end() const { return m_end; }
    std::uint32_t remaining() const;
    // Fatal (damaged save) unless `count` items of at least `itemSize` bytes fit what is left.
    void checkCount(std::uint64_t count, std::uint64_t itemSize) const;
    // Leaves the parent at the chunk's end, whatever the body read.
    void skipToEnd();

    void open() override {}
    void close() override {}
    bool isOpen() const override { return true; }
    void seek(std::uint32_t position) override;
    void skip(std::int32_t distance) override;
    std::uint32_t tell() const override { return m_parent->tell(); }
    // The chunk's end: a chunk ends its stream.
    std::uint32_t size() override { return m_end; }
    NarrowString name() const override { return m_parent->name(); }
    void read(void* destination, std::uint32_t count) override;
    // Chunk streams only read.
    void write(const void* source, std::uint32_t count) override;

private:
    ChunkStream(Stream& parent, std::uint32_t tag, std::uint32_t end)
        : m_parent(&parent), m_tag(tag), m_end(end) {}
    [[noreturn]] void fail(const char* what) const;

    // A chunk stream lives only while its reader reads the parent.
    Stream* m_parent;
    std::uint32_t m_tag;
    std::uint32_t m_end;
};
