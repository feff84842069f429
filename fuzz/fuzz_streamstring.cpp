// Fuzzes the stream string readers: every string read is at most 255 long and writes back the same.
#include <cstdint>
#include <cstdlib>

#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/StreamStrings.h"

namespace {

// Writes the text into a new stream and reads it back.
template <typename Text, typename Write, typename Read>
void checkRoundTrip(const Text& text, Write write, Read read) {
    if (text.size() > size_t(kMaxStreamString))
        std::abort();
    CountedRef<MemoryStream> copy = MemoryStream::create();
    write(*copy, text);
    copy->seek(0);
    if (read(*copy) != text || copy->tell() != copy->size())
        std::abort();
}

} // namespace

// The first byte chooses narrow (even) or wide (odd) strings; the rest is the stream, read to its end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    runFuzzInput([&] {
        const bool wide = data[0] & 1;
        CountedRef<MemoryStream> stream = MemoryStream::create();
        stream->write(data + 1, static_cast<std::uint32_t>(size - 1));
        stream->seek(0);
        while (stream->tell() < stream->size()) {
            if (wide)
                checkRoundTrip(readWideString(*stream), writeWideString, readWideString);
            else
                checkRoundTrip(readString(*stream), writeString, readString);
        }
    });
    return 0;
}
