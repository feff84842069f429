// The byte-stream interface that every file, memory buffer and package entry is read through.
#pragma once

#include <cstdint>

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"

// Positions and sizes are unsigned 32-bit byte counts. Opens are counted: every open is paired with
// a close. A failed open, read or write is fatal with a message that names the stream.
class Stream : public RefObject {
public:
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void seek(std::uint32_t position) = 0;
    virtual void skip(std::int32_t distance) = 0;
    virtual std::uint32_t tell() const = 0;
    virtual std::uint32_t size() = 0;
    virtual NarrowString name() const = 0;
    virtual void read(void* destination, std::uint32_t count) = 0;
    virtual void write(const void* source, std::uint32_t count) = 0;

    // "Read error in <name>" / "Write error in <name>".
    [[noreturn]] virtual void onReadError();
    [[noreturn]] virtual void onWriteError();
};

// Opens a stream for a scope: construction opens it, destruction closes and releases it.
class StreamGuard {
public:
    explicit StreamGuard(const CountedRef<Stream>& stream);
    ~StreamGuard();
    StreamGuard(const StreamGuard&) = delete;
    StreamGuard& operator=(const StreamGuard&) = delete;

    Stream* stream() const { return m_stream.get(); }

private:
    CountedRef<Stream> m_stream;
};

// Reads `count` little-endian 32-bit words; does nothing for a null stream.
void readWords(const CountedRef<Stream>& stream, std::uint32_t* destination, std::uint32_t count);
