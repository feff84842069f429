// Reading a stream whole, and reading it back line by line.
#include "engine/core/ReadBuffer.h"

// Loads a stream or a text into a byte buffer that readLine then consumes from its position. An
// empty line and the end both give an empty string, so readers must test atEnd.
ReadBuffer readWholeStream(const CountedRef<Stream>& stream) {
    ReadBuffer buffer;
    std::uint32_t size = stream->size();
    StreamGuard guard(stream);
    stream->seek(0);
    buffer.bytes.resize(size);
    if (size)
        stream->read(buffer.bytes.data(), size);
    return buffer;
}

ReadBuffer bufferFromText(const NarrowString& text) {
    ReadBuffer buffer;
    buffer.bytes.assign(text.begin(), text.end());
    return buffer;
}

NarrowString readLine(ReadBuffer& buffer) {
    const std::uint32_t size = buffer.size();
    std::uint32_t start = buffer.position;
    std::uint32_t end = start;
    while (end < size && buffer.bytes[end] != '\r' && buffer.bytes[end] != '\n')
        ++end;
    NarrowString line = end > start ? NarrowString(buffer.data() + start, end - start) : NarrowString();
    if (end < size) {
        // From "a", CR, LF, "b" the first call returns "a" and leaves the position at 3, on the
        // "b".
        ++end;
        if (end < size && buffer.bytes[end] == '\n')
            ++end;
    }
    buffer.position = end;
    return line;
}
