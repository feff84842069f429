// A whole stream in memory, consumed by the line readers of the text formats.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Stream.h"

struct ReadBuffer {
    std::vector<char> bytes;
    std::uint32_t position = 0;

    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes.size()); }
    const char* data() const { return bytes.data(); }
    bool atEnd() const { return position >= size(); }
};

// Opens the stream, reads all of it from position 0 and closes it again.
ReadBuffer readWholeStream(const CountedRef<Stream>& stream);
// A buffer over a text already in memory (tests, texts built by the program).
ReadBuffer bufferFromText(const NarrowString& text);

// The next line: up to the next CR or LF or the end; the terminator and one LF right after it are
// consumed, so CR LF, LF, CR and LF LF each end exactly one line.
NarrowString readLine(ReadBuffer& buffer);
