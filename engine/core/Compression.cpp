// zlib behind the unpacker, the packer and the memory-stream helpers.
#include "engine/core/Compression.h"

#include <cstring>

#include "engine/core/FatalError.h"
#include "engine/core/ReadBuffer.h"

namespace {

// The stream format and interface version the data was made for; any 1.x library reads it.
constexpr char kZlibVersion[] = "1.1.3";
// The size of the chunks read from the source and also of the packer's output buffer in
// compressStream; the two need not match.
constexpr std::uint32_t kCompressBufferSize = 16384;

[[noreturn]] void unpackerError(const char* text) {
    fatalError("ZIP Unpacker: %s", text);
}

// Builds the word from single bytes, so neither the alignment of `p` nor the machine's byte order
// matters. Going through unsigned char keeps bytes above 0x7F from being sign-extended: 2C 01 00
// 00 gives 300.
std::uint32_t wordAt(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

} // namespace

ZipUnpacker::ZipUnpacker() {
    // Null allocator fields make zlib use its own memory functions, so they must be zero before
    // init().
    std::memset(&m_stream, 0, sizeof m_stream);
}

ZipUnpacker::~ZipUnpacker() {
    end();
}

void ZipUnpacker::init() {
    // The structure size goes along so that zlib can refuse a z_stream laid out differently from
    // its own, which it reports as a version error.
    int result = inflateInit_(&m_stream, kZlibVersion, static_cast<int>(sizeof(z_stream)));
    if (result == Z_VERSION_ERROR)
        unpackerError("zlib version error");
    if (result == Z_MEM_ERROR || result == Z_STREAM_ERROR)
        unpackerError("zlib memory error");
    if (result != Z_OK)
        unpackerError("Unknown zlib error");
    // Reached only on success, since unpackerError does not return. end() relies on this flag to
    // know that there is zlib state to release.
    m_initialised = true;
}

void ZipUnpacker::setInput(const void* data, std::uint32_t count) {
    // zlib keeps the pointer and copies nothing here, so the data must stay alive until it is
    // consumed. The cast only satisfies the field's type; inflate does not write to its input.
    m_stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    m_stream.avail_in = count;
}

void ZipUnpacker::setOutput(void* data, std::uint32_t count) {
    m_stream.next_out = static_cast<Bytef*>(data);
    m_stream.avail_out = count;
}

bool ZipUnpacker::inflateStep() {
    m_lastResult = inflate(&m_stream, Z_PARTIAL_FLUSH);
    return m_stream.avail_out == 0;
}

void ZipUnpacker::end() {
    // The flag makes a second call harmless, as when the destructor runs after an explicit end().
    if (m_initialised)
        inflateEnd(&m_stream);
    m_initialised = false;
}

ZipPacker::ZipPacker() {
    std::memset(&m_stream, 0, sizeof m_stream);
}

ZipPacker::~ZipPacker() {
    end();
}

void ZipPacker::init(int level) {
    deflateInit2_(&m_stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY, kZlibVersion,
                  static_cast<int>(sizeof(z_stream)));
    m_initialised = true;
}

void ZipPacker::setInput(const void* data, std::uint32_t count) {
    m_stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    m_stream.avail_in = count;
}

void ZipPacker::setOutput(void* data, std::uint32_t count) {
    m_stream.next_out = static_cast<Bytef*>(data);
    m_stream.avail_out = count;
}

bool ZipPacker::deflateStep(bool finish) {
    int result = deflate(&m_stream, finish ? Z_FINISH : Z_NO_FLUSH);
    // With Z_FINISH, Z_OK means that output is still pending and Z_STREAM_END that the stream is
    // complete. A buffer filled exactly at the stream's end therefore returns false, and finish()
    // writes it as its last piece.
    bool accepted = finish ? (result == Z_OK || result == Z_STREAM_END) : result == Z_OK;
    if (!accepted)
        fatalError("ZIP Packer: %s", m_stream.msg ? m_stream.msg : "zlib pack error");
    return m_stream.avail_out == 0 && (!finish || result == Z_OK);
}

void ZipPacker::end() {
    if (m_initialised)
        deflateEnd(&m_stream);
    m_initialised = false;
}

void ZipPacker::setSink(const CountedRef<Stream>& sink, std::uint32_t bufferSize) {
    m_sink = sink;
    // The buffer must not be resized after this, because zlib holds a pointer into it between
    // calls.
    m_buffer.assign(bufferSize, 0);
    setOutput(m_buffer.data(), bufferSize);
}

void ZipPacker::flushBuffer(std::uint32_t count) {
    if (count)
        m_sink->write(m_buffer.data(), count);
    // The whole buffer is offered again even when nothing was written, so the next deflate call
    // has room.
    setOutput(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
}

void ZipPacker::write(const void* data, std::uint32_t count) {
    // zlib reports an empty input as an error; there is nothing to pack anyway.
    if (count == 0)
        return;
    setInput(data, count);
    // The loop stops once the input is taken, though zlib may still hold packed data back. Only
    // finish() brings that out, so a packer dropped without it leaves a cut stream.
    do {
        if (deflateStep(false))
            flushBuffer(static_cast<std::uint32_t>(m_buffer.size()));
    } while (!inputConsumed());
}

void ZipPacker::finish() {
    while (deflateStep(true))
        flushBuffer(static_cast<std::uint32_t>(m_buffer.size()));
    // The tail is the used part of the buffer: with 16384 bytes and 16000 still free, 384 are
    // written.
    flushBuffer(static_cast<std::uint32_t>(m_buffer.size()) - outputSpace());
    end();
}

bool unpackExactly(const void* packed, std::uint32_t packedSize, void* out, std::uint32_t unpackedSize) {
    // zlib wants room for output even when the stream holds none.
    unsigned char spare = 0;
    ZipUnpacker unpacker;
    unpacker.init();
    unpacker.setInput(packed, packedSize);
    unpacker.setOutput(unpackedSize ? out : &spare, unpackedSize);
    unpacker.inflateStep();
    // Both tests are needed. For a stated size of 100, a stream of 90 bytes finishes with 10 left
    // over, and one of 110 fills the output without finishing; either gives false.
    bool complete = unpacker.finished() && unpacker.outputSpace() == 0;
    unpacker.end();
    return complete;
}

CountedRef<MemoryStream> compressStream(const CountedRef<Stream>& source, const NarrowString& name) {
    CountedRef<MemoryStream> packed = MemoryStream::create(name);
    std::uint32_t size = source->size();
    unsigned char sizeWord[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                 static_cast<unsigned char>(size >> 16),
                                 static_cast<unsigned char>(size >> 24)};
    // The size word goes straight to the memory stream, ahead of the packer's output and
    // uncompressed, so it can be read before inflating.
    packed->write(sizeWord, 4);
    ZipPacker packer;
    packer.init(Z_DEFAULT_COMPRESSION);
    packer.setSink(packed.get(), kCompressBufferSize);
    StreamGuard guard(source);
    source->seek(0);
    std::vector<unsigned char> chunk(kCompressBufferSize);
    // A source of 40000 bytes goes through as 16384, 16384 and 7232. An empty one skips the loop,
    // and finish() still writes a complete zlib stream.
    for (std::uint32_t done = 0; done < size;) {
        std::uint32_t n = std::min(kCompressBufferSize, size - done);
        source->read(chunk.data(), n);
        packer.write(chunk.data(), n);
        done += n;
    }
    packer.finish();
    packed->seek(0);
    return packed;
}

CountedRef<MemoryStream> uncompressStream(const CountedRef<Stream>& source, const NarrowString& name) {
    ReadBuffer stored = readWholeStream(source);
    // wordAt reads four bytes, so the length is checked first.
    if (stored.size() < 4)
        source->onReadError();
    std::uint32_t unpackedSize = wordAt(stored.data());
    // Checked before the resize, so that a damaged size word does not decide how much memory is
    // requested. Exactly kMaxUnpackedSize is still accepted.
    if (unpackedSize > kMaxUnpackedSize)
        source->onReadError();
    CountedRef<MemoryStream> unpacked = MemoryStream::create(name);
    unpacked->resize(unpackedSize);
    std::uint32_t packedSize = stored.size() - 4;
    // An empty entry may be stored as its size word alone.
    if (unpackedSize == 0 && packedSize == 0)
        return unpacked;
    // A damaged or short stream must never pass for data: zero-filled gaps would be read as content.
    if (!unpackExactly(stored.data() + 4, packedSize, unpacked->data(), unpackedSize))
        source->onReadError();
    unpacked->seek(0);
    return unpacked;
}
