// Narrow and wide stream strings.
#include "game/world/StreamStrings.h"

#include <algorithm>
#include <vector>

#include "game/world/SaveErrors.h"

namespace {

// Stores a string as a two-byte length, low byte first, followed by its characters. Both writers
// cut the length before it is written, and both readers get theirs from readLength, which checks
// it before their fixed buffers are filled. The data does not mark narrow or wide, so reads must
// repeat the kinds and order of the writes.
void writeLength(Stream& stream, size_t length) {
    unsigned char bytes[2] = {static_cast<unsigned char>(length & 0xFF),
                              static_cast<unsigned char>(length >> 8)};
    stream.write(bytes, 2);
}

size_t readLength(Stream& stream) {
    unsigned char bytes[2];
    stream.read(bytes, 2);
    // The second byte is widened before the shift: bytes 2C 01 give 44 + 256 = 300, which is over
    // the limit.
    size_t length = bytes[0] | size_t(bytes[1]) << 8;
    if (length > size_t(kMaxStreamString))
        failCorruptSave(stream, "String too long");
    return length;
}

size_t writtenLength(size_t length) {
    return std::min(length, size_t(kMaxStreamString));
}

} // namespace

void writeString(Stream& stream, const NarrowString& text) {
    size_t length = writtenLength(text.size());
    writeLength(stream, length);
    if (length)
        stream.write(text.data(), static_cast<std::uint32_t>(length));
}

void writeWideString(Stream& stream, const WideString& text) {
    size_t length = writtenLength(text.size());
    writeLength(stream, length);
    std::vector<unsigned char> bytes;
    // Units are split by hand, so the byte order does not depend on the machine.
    for (size_t i = 0; i < length; ++i) {
        bytes.push_back(static_cast<unsigned char>(text[i] & 0xFF));
        bytes.push_back(static_cast<unsigned char>(text[i] >> 8));
    }
    if (length)
        stream.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

NarrowString readString(Stream& stream) {
    char buffer[kMaxStreamString];
    size_t length = readLength(stream);
    if (length)
        stream.read(buffer, static_cast<std::uint32_t>(length));
    // The buffer has no terminator, hence the explicit length. Without a NUL, find gives npos and
    // substr keeps the whole text.
    NarrowString text(buffer, length);
    return text.substr(0, text.find('\0'));
}

WideString readWideString(Stream& stream) {
    unsigned char bytes[2 * kMaxStreamString];
    // The length counts units, so twice as many bytes follow.
    size_t length = readLength(stream);
    if (length)
        stream.read(bytes, static_cast<std::uint32_t>(2 * length));
    WideString text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return text.substr(0, text.find(u'\0'));
}
