// Test helper: the bytes of saved chunks built word by word, and a stream's bytes read back.
#pragma once

#include <string>

#include "engine/core/MemoryStream.h"

inline const std::string kCorrupt = "Invalid  format or save corrupted: ";

// Little-endian bytes of words and texts, written as a chunk writer would.
class Bytes {
public:
    Bytes& word(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes += char(value >> (8 * i));
        return *this;
    }
    Bytes& text(const std::string& s) {
        m_bytes += char(s.size() & 0xFF);
        m_bytes += char(s.size() >> 8);
        m_bytes += s;
        return *this;
    }
    Bytes& raw(const std::string& s) {
        m_bytes += s;
        return *this;
    }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

inline std::string contents(MemoryStream& stream) {
    std::string out(stream.size(), '\0');
    stream.seek(0);
    stream.read(out.data(), stream.size());
    return out;
}

inline CountedRef<MemoryStream> streamOf(const std::string& bytes) {
    CountedRef<MemoryStream> stream = MemoryStream::create("test.sav");
    stream->write(bytes.data(), std::uint32_t(bytes.size()));
    stream->seek(0);
    return stream;
}
