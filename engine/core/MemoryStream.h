// A growable byte buffer behind the stream interface.
#pragma once

#include <vector>

#include "engine/core/Stream.h"

class MemoryStream : public Stream {
public:
    explicit MemoryStream(NarrowString name = {}) : m_name(std::move(name)) {}

    static CountedRef<MemoryStream> create(const NarrowString& name = {});

    // Nothing to open: a memory stream is always open.
    void open() override {}
    void close() override {}
    bool isOpen() const override { return true; }
    void seek(std::uint32_t position) override { m_position = position; }
    void skip(std::int32_t distance) override { m_position += static_cast<std::uint32_t>(distance); }
    std::uint32_t tell() const override { return m_position; }
    std::uint32_t size() override { return static_cast<std::uint32_t>(m_buffer.size()); }
    // The name, or "<Memory Stream>" for an unnamed one.
    NarrowString name() const override;
    // A read past the end is the read error: sizes read from files are outside input.
    void read(void* destination, std::uint32_t count) override;
    // Grows the buffer (new bytes zero) when the write reaches past its end.
    void write(const void* source, std::uint32_t count) override;

    // The byte at the current position (for handing the buffer to zlib); null past the end.
    unsigned char* data();
    // New length; new bytes are zero and the position stays.
    void resize(std::uint32_t size);

private:
    NarrowString m_name;
    std::uint32_t m_position = 0;
    std::vector<unsigned char> m_buffer;
};
