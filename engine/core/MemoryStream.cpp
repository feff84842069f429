// Memory streams.
#include "engine/core/MemoryStream.h"

#include <cstring>
#include <limits>

// Keeps a byte vector and one 32-bit position that reads, writes, seeks and data() share. The
// position may lie past the end of the bytes: a read there fails, while a write first fills the
// gap with zeros.
CountedRef<MemoryStream> MemoryStream::create(const NarrowString& name) {
    return makeRef<MemoryStream>(name);
}

NarrowString MemoryStream::name() const {
    return m_name.empty() ? NarrowString("<Memory Stream>") : m_name;
}

void MemoryStream::read(void* destination, std::uint32_t count) {
    // The sum is taken in 64 bits: in 32 bits, position 0xFFFFFFFF plus a count of 2 would wrap to
    // 1 and pass.
    if (std::uint64_t(m_position) + count > m_buffer.size())
        onReadError();
    if (count)
        std::memcpy(destination, m_buffer.data() + m_position, count);
    m_position += count;
}

void MemoryStream::write(const void* source, std::uint32_t count) {
    std::uint64_t end = std::uint64_t(m_position) + count;
    if (end > std::numeric_limits<std::uint32_t>::max())
        onWriteError();
    if (end > m_buffer.size())
        m_buffer.resize(end, 0);
    if (count)
        std::memcpy(m_buffer.data() + m_position, source, count);
    m_position += count;
}

unsigned char* MemoryStream::data() {
    if (m_position > m_buffer.size())
        return nullptr;
    return m_buffer.data() + m_position;
}

void MemoryStream::resize(std::uint32_t size) {
    m_buffer.resize(size, 0);
}
