// Windows onto a parent stream.
#include "engine/core/ResourceStream.h"

// Maps a window's own position onto its parent by adding the offset and seeking the parent before
// each transfer. Windows on one parent can therefore be used in turn, since none relies on where
// the parent's position was left.
ResourceStream::ResourceStream(const CountedRef<Stream>& parent, std::uint32_t offset, std::uint32_t size,
                               NarrowString name)
    : m_name(std::move(name)), m_offset(offset), m_size(size), m_parent(parent) {}

CountedRef<ResourceStream> ResourceStream::create(const CountedRef<Stream>& parent, std::uint32_t offset,
                                                  std::uint32_t size, const NarrowString& name) {
    return makeRef<ResourceStream>(parent, offset, size, name);
}

NarrowString ResourceStream::name() const {
    NarrowString own =
        m_name.empty() ? formatString("[%d; %d]", int(m_offset), int(m_size)) : "<" + m_name + ">";
    return "Resource " + own + " of " + m_parent->name();
}

bool ResourceStream::fits(std::uint32_t count) const {
    // Both sums are 64-bit so that they cannot wrap. With a size of 10 and a position of 8, a
    // count of 2 fits and 3 does not. The second test keeps the parent's position within 32 bits.
    return std::uint64_t(m_position) + count <= m_size &&
           std::uint64_t(m_offset) + m_position + count <= 0xFFFFFFFFu;
}

void ResourceStream::read(void* destination, std::uint32_t count) {
    if (!fits(count))
        onReadError();
    m_parent->seek(m_offset + m_position);
    m_parent->read(destination, count);
    m_position += count;
}

void ResourceStream::write(const void* source, std::uint32_t count) {
    if (!fits(count))
        onWriteError();
    m_parent->seek(m_offset + m_position);
    m_parent->write(source, count);
    m_position += count;
}
