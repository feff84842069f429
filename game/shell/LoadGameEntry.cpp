// The load-game screen's reading of a save file's header and information entries.
#include "game/shell/LoadGameEntry.h"

#include <algorithm>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "game/shell/NewGameScreens.h"
#include "game/world/SaveFile.h"
#include "platform/Files.h"

namespace {

// The language name is a stream string: never more than this.
constexpr std::uint32_t kMaxLanguageName = 255;

// A bounded reader over the stream: nothing is read past `end`, which never lies past the stream.
class BoundedReader {
public:
    BoundedReader(Stream& stream, std::uint64_t end) : m_stream(stream), m_end(end) {}

    std::uint64_t position() const { return m_position; }
    std::uint64_t left() const { return m_position < m_end ? m_end - m_position : 0; }
    void seek(std::uint64_t position) { m_position = std::min(position, m_end); }
    void skip(std::uint64_t count) { seek(m_position + std::min(count, left())); }

    // False, and nothing read, when fewer than two bytes are left.
    bool u16(std::uint32_t& value) {
        unsigned char bytes[2];
        if (!readBytes(bytes, 2))
            return false;
        value = bytes[0] | std::uint32_t(bytes[1]) << 8;
        return true;
    }
    // Up to `count` bytes (fewer when the end comes first); `keep` of them are stored.
    NarrowString narrow(std::uint64_t count, std::uint32_t keep) {
        const std::uint64_t take = std::min<std::uint64_t>(std::min(count, left()), keep);
        NarrowString text(size_t(take), '\0');
        if (take)
            readBytes(text.data(), std::uint32_t(take));
        skip(count - take);
        return text;
    }
    // Up to `count` UTF-16 units, `keep` of them stored.
    WideString wide(std::uint64_t count, std::uint32_t keep) {
        const std::uint64_t take = std::min<std::uint64_t>(std::min(count, left() / 2), keep);
        WideString text;
        for (std::uint64_t i = 0; i < take; ++i) {
            unsigned char bytes[2];
            readBytes(bytes, 2);
            text += char16_t(bytes[0] | bytes[1] << 8);
        }
        skip(2 * (count - take));
        return text;
    }

private:
    bool readBytes(void* destination, std::uint32_t count) {
        if (left() < count)
            return false;
        m_stream.seek(std::uint32_t(m_position));
        m_stream.read(destination, count);
        m_position += count;
        return true;
    }

    Stream& m_stream;
    std::uint64_t m_end;
    std::uint64_t m_position = 0;
};

// A file that the folder lists may still refuse to open (a folder of that name, no permission).
bool canOpen(const WideString& path) {
    HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

// An entry of nothing but the name: an unreadable file is listed so.
SaveEntry namedEntry(const NarrowString& fileName) {
    SaveEntry entry;
    entry.fileName = fileName;
    entry.displayName = toWide(fileName);
    return entry;
}

void readInfoEntry(BoundedReader& block, SaveEntry& entry) {
    std::uint32_t keyLength = 0;
    std::uint32_t valueLength = 0;
    if (!block.u16(keyLength) || !block.u16(valueLength)) {
        block.skip(block.left());
        return;
    }
    NarrowString key = block.narrow(keyLength + keyLength % 2, kMaxSaveInfoKey);
    key.resize(std::min<size_t>(key.size(), keyLength));
    // A name without a length is the rest of the block.
    const std::uint64_t units = key == "Name" && valueLength == 0 ? block.left() / 2 : valueLength;
    WideString value = block.wide(units, kMaxSaveInfoValue);
    if (key == "Name")
        entry.displayName = value;
    else if (key == "Class" && isHeroClass(toNarrow(value)))
        entry.portrait = "Img\\Heroes\\" + toNarrow(value);
    else if (key == "Difficulty")
        entry.difficulty = value;
    else if (key == "Days Left")
        entry.daysLeft = value;
}

} // namespace

SaveEntry readSaveEntry(Stream& stream, const NarrowString& fileName) {
    SaveEntry entry = namedEntry(fileName);
    const std::uint64_t size = stream.size();
    if (size < kSaveHeaderSize)
        return entry;
    stream.seek(0);
    const SaveFileHeader header = readSaveHeader(stream);
    entry.readable = true;
    entry.savedAt = header.savedAt();

    BoundedReader file(stream, size);
    file.seek(kSaveHeaderSize);
    std::uint32_t languageLength = 0;
    if (file.u16(languageLength)) {
        entry.language = file.narrow(languageLength, kMaxLanguageName);
        entry.language = entry.language.substr(0, entry.language.find('.'));
    }

    const std::uint64_t start = header.infoOffset;
    BoundedReader block(stream, std::min<std::uint64_t>(start + header.infoSize, size));
    block.seek(start);
    while (block.left() > 0)
        readInfoEntry(block, entry);
    return entry;
}

SaveEntry readSaveEntry(const NarrowString& fileName) {
    if (!canOpen(savePath(fileName)))
        return namedEntry(fileName);
    StreamGuard guard(openSaveFile(fileName));
    return readSaveEntry(*guard.stream(), fileName);
}

bool isSavedLater(const SaveEntry& a, const SaveEntry& b) {
    return compareDateTime(a.savedAt, b.savedAt) > 0;
}
