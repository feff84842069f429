// A window onto a part of another stream: one entry of a resource package.
#pragma once

#include "engine/core/Stream.h"

class ResourceStream : public Stream {
public:
    ResourceStream(const CountedRef<Stream>& parent, std::uint32_t offset, std::uint32_t size,
                   NarrowString name);

    static CountedRef<ResourceStream> create(const CountedRef<Stream>& parent, std::uint32_t offset,
                                             std::uint32_t size, const NarrowString& name = {});

    // Opens and closes are the parent's: it counts the window's opens.
    void open() override { m_parent->open(); }
    void close() override { m_parent->close(); }
    bool isOpen() const override { return m_parent->isOpen(); }
    void seek(std::uint32_t position) override { m_position = position; }
    void skip(std::int32_t distance) override { m_position += static_cast<std::uint32_t>(distance); }
    std::uint32_t tell() const override { return m_position; }
    std::uint32_t size() override { return m_size; }
    // "Resource <name> of <parent>", or "Resource [offset; size] of <parent>" for an unnamed window.
    NarrowString name() const override;
    // Reads and writes stay inside the window; anything reaching past it is the stream's error.
    void read(void* destination, std::uint32_t count) override;
    void write(const void* source, std::uint32_t count) override;

    std::uint32_t offset() const { return m_offset; }

private:
    bool fits(std::uint32_t count) const;

    NarrowString m_name;
    std::uint32_t m_offset;
    std::uint32_t m_size;
    std::uint32_t m_position = 0;
    CountedRef<Stream> m_parent;
};
