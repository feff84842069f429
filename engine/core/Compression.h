// A thin zlib wrapper: the unpacker and packer of package entries and saved games, and the
// compression helpers for memory streams.
#pragma once

#include <vector>
#include <zlib.h>

#include "engine/core/MemoryStream.h"

// Entries and saved games state their unpacked size; nothing larger is believed.
constexpr std::uint32_t kMaxUnpackedSize = 64u << 20;

class ZipUnpacker {
public:
    ZipUnpacker();
    ~ZipUnpacker();
    ZipUnpacker(const ZipUnpacker&) = delete;
    ZipUnpacker& operator=(const ZipUnpacker&) = delete;

    // inflateInit_; its errors are fatal ("ZIP Unpacker: ...").
    void init();
    void setInput(const void* data, std::uint32_t count);
    void setOutput(void* data, std::uint32_t count);
    // One inflate call; true when the output space is used up.
    bool inflateStep();
    // Whether the last step reached the end of the zlib stream (its checksum included).
    bool finished() const { return m_lastResult == Z_STREAM_END; }
    std::uint32_t outputSpace() const { return m_stream.avail_out; }
    void end();

private:
    z_stream m_stream;
    int m_lastResult = Z_OK;
    bool m_initialised = false;
};

class ZipPacker {
public:
    ZipPacker();
    ~ZipPacker();
    ZipPacker(const ZipPacker&) = delete;
    ZipPacker& operator=(const ZipPacker&) = delete;

    // deflateInit2_ with window bits 15, memory level 8 and the default strategy.
    void init(int level = Z_DEFAULT_COMPRESSION);
    void setInput(const void* data, std::uint32_t count);
    void setOutput(void* data, std::uint32_t count);
    bool inputConsumed() const { return m_stream.avail_in == 0; }
    std::uint32_t outputSpace() const { return m_stream.avail_out; }
    // One deflate call (Z_FINISH or Z_NO_FLUSH); zlib errors are fatal ("ZIP Packer: ...").
    // Returns whether the output buffer is full and more output may follow.
    bool deflateStep(bool finish);
    void end();

    // Writing through a sink: the packed bytes go to `sink` in buffers of `bufferSize`.
    void setSink(const CountedRef<Stream>& sink, std::uint32_t bufferSize);
    void write(const void* data, std::uint32_t count);
    // Flushes the rest of the zlib stream to the sink and ends the packer.
    void finish();

private:
    void flushBuffer(std::uint32_t count);

    z_stream m_stream;
    bool m_initialised = false;
    std::vector<unsigned char> m_buffer;
    CountedRef<Stream> m_sink;
};

// Inflates the zlib stream `packed` into exactly `unpackedSize` bytes at `out` in one pass; false when the
// data is damaged, ends early or does not end the zlib stream (checksum included) right there.
bool unpackExactly(const void* packed, std::uint32_t packedSize, void* out, std::uint32_t unpackedSize);

// The whole of `source` packed: its size as the first little-endian word, then the zlib stream.
CountedRef<MemoryStream> compressStream(const CountedRef<Stream>& source, const NarrowString& name = {});
// The inverse: reads `source` whole and inflates it into a memory stream named `name`, at position 0.
// A stated size beyond kMaxUnpackedSize, or data that does not inflate to exactly the stated size
// and end the zlib stream, is the source's read error.
CountedRef<MemoryStream> uncompressStream(const CountedRef<Stream>& source, const NarrowString& name);
