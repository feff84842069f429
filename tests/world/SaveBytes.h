// Test helper: the bytes of a saved game, taken apart and put together again, so that a test can damage
// one piece (a header word, the packed block, the chunks inside it) and keep the rest consistent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace save_bytes {

inline std::uint32_t word(const std::string& bytes, size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes.at(offset + size_t(i)));
    return value;
}

inline void setWord(std::string& bytes, size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + size_t(i)) = char(value >> (8 * i));
}

inline std::string wordBytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    setWord(bytes, 0, value);
    return bytes;
}

// Header offsets of the fields a test changes.
constexpr size_t kVersion = 12, kFileSize = 16, kInfoOffset = 20, kInfoSize = 24, kDataOffset = 28,
                 kDataSize = 32, kFlags = 36, kDate = 40, kTime = 44;

// The unpacked chunks of a compressed save.
inline std::string chunks(const std::string& file) {
    const size_t data = word(file, kDataOffset);
    uLongf size = word(file, data);
    std::string out(size, '\0');
    const std::string packed = file.substr(data + 4, word(file, kDataSize) - 4);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK)
        return {};
    return out;
}

// `packed` (the length word and the zlib stream, or raw chunks) in place of the file's data block, with
// the header's sizes made to fit.
inline std::string withDataBlock(const std::string& file, const std::string& block, std::uint32_t flags = 1) {
    const size_t data = word(file, kDataOffset);
    std::string out = file.substr(0, data) + block;
    setWord(out, kDataSize, std::uint32_t(block.size()));
    setWord(out, kFileSize, std::uint32_t(out.size()));
    setWord(out, kFlags, flags);
    return out;
}

inline std::string packed(const std::string& chunks) {
    uLongf size = compressBound(uLong(chunks.size()));
    std::string zlib(size, '\0');
    compress2(reinterpret_cast<Bytef*>(zlib.data()), &size, reinterpret_cast<const Bytef*>(chunks.data()),
              uLong(chunks.size()), Z_DEFAULT_COMPRESSION);
    zlib.resize(size);
    return wordBytes(std::uint32_t(chunks.size())) + zlib;
}

// The file with other chunks, packed again.
inline std::string withChunks(const std::string& file, const std::string& chunks) {
    return withDataBlock(file, packed(chunks));
}

// The file with another language name after its header; the offsets behind it move along.
inline std::string withLanguage(const std::string& file, const std::string& language) {
    const size_t oldEnd = 48 + 2 + (std::uint8_t(file.at(48)) | size_t(std::uint8_t(file.at(49))) << 8);
    std::string out = file.substr(0, 48) + char(language.size() & 0xFF) + char(language.size() >> 8) +
                      language + file.substr(oldEnd);
    const std::uint32_t moved = std::uint32_t(out.size() - file.size());
    for (size_t field : {kInfoOffset, kDataOffset})
        setWord(out, field, word(file, field) + moved);
    setWord(out, kFileSize, std::uint32_t(out.size()));
    return out;
}

struct Chunk {
    std::string tag;
    size_t offset = 0;
    size_t size = 0; // the whole chunk, its 8 bytes of tag and size included
};

// The top-level chunks of unpacked data, in their order.
inline std::vector<Chunk> topChunks(const std::string& chunks) {
    std::vector<Chunk> list;
    for (size_t at = 0; at + 8 <= chunks.size();) {
        Chunk chunk{chunks.substr(at, 4), at, 8 + size_t(word(chunks, at + 4))};
        list.push_back(chunk);
        at += chunk.size;
    }
    return list;
}

} // namespace save_bytes
