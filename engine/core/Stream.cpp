// The stream base: its fatal reporters, the scope guard and word reading.
#include "engine/core/Stream.h"

#include "engine/core/FatalError.h"

// Supplies what streaming needs regardless of storage: fatal errors that name the stream, a guard
// that pairs its open with a close through a reference it holds, and word reading on top of
// read().
void Stream::onReadError() {
    fatalErrorText("Read error in " + name());
}

void Stream::onWriteError() {
    fatalErrorText("Write error in " + name());
}

StreamGuard::StreamGuard(const CountedRef<Stream>& stream) : m_stream(stream) {
    if (m_stream)
        m_stream->open();
}

StreamGuard::~StreamGuard() {
    if (m_stream)
        m_stream->close();
}

void readWords(const CountedRef<Stream>& stream, std::uint32_t* destination, std::uint32_t count) {
    if (!stream)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char b[4];
        stream->read(b, 4);
        // Built byte by byte, so host byte order does not matter: 01 02 00 00 gives 0x201.
        destination[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                         std::uint32_t(b[3]) << 24;
    }
}
