// The package reader: header, directory, plain windows and inflated entries.
#include "engine/core/Package.h"

#include <cctype>
#include <vector>

#include "engine/core/Compression.h"
#include "engine/core/FatalError.h"

namespace {

// Turns a package's directory into a map from lower-cased names to windows on one shared stream,
// and answers lookups from that map. open checks the header and then has readEntry take the
// records one after another, each starting where the last one ended. get hands out the stored
// window, or inflates the entry when the header's flag says so.
constexpr std::uint32_t kHeaderWords = 5;
constexpr std::uint32_t kRecordWords = 3;

NarrowString lowerCase(NarrowString name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

Package::~Package() {
    close();
}

void Package::open(const CountedRef<Stream>& stream) {
    // Lets go of an earlier package first, so that entries of two directories never mix in the
    // map.
    close();
    m_stream = stream;
    m_stream->open();
    std::uint32_t fileSize = m_stream->size();
    std::uint32_t header[kHeaderWords];
    m_stream->seek(0);
    readWords(m_stream, header, kHeaderWords);
    // With a file of 1000 bytes and a directory at 940, a count of up to (1000 - 940) / 12 = 5
    // passes the check below.
    std::uint32_t count = header[2];
    std::uint32_t directory = header[3];
    m_flags = header[4];
    // Each record takes at least its three words: a count the file cannot hold is not believed.
    if (directory > fileSize || count > (fileSize - directory) / (kRecordWords * 4))
        fatalError("Damaged package %s: directory outside the file", m_stream->name().c_str());
    m_stream->seek(directory);
    for (std::uint32_t i = 0; i < count; ++i)
        readEntry(fileSize);
}

void Package::readEntry(std::uint32_t fileSize) {
    std::uint32_t record[kRecordWords];
    readWords(m_stream, record, kRecordWords);
    const std::uint32_t offset = record[0], size = record[1], nameLength = record[2];
    const NarrowString file = m_stream->name();
    // Names are stored padded to a multiple of 4: a length of 5 takes 8 bytes, and 8 stays 8. The
    // 64-bit sum keeps a length near 0xFFFFFFFF from wrapping round to a tiny one.
    const std::uint64_t paddedLength = (std::uint64_t(nameLength) + 3) & ~std::uint64_t(3);
    if (paddedLength > kMaxNameSize)
        fatalError("Damaged package %s: entry name too long", file.c_str());
    std::vector<char> padded(paddedLength);
    if (!padded.empty())
        m_stream->read(padded.data(), static_cast<std::uint32_t>(padded.size()));
    NarrowString name(padded.data(), nameLength);
    if (std::uint64_t(offset) + size > fileSize)
        fatalError("Damaged package %s: entry %s outside the file", file.c_str(), name.c_str());
    if ((m_flags & kCompressed) && size < 4)
        fatalError("Damaged package %s: compressed entry %s too short", file.c_str(), name.c_str());
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    // A later record with the same lower-cased name replaces the earlier one.
    m_entries[name] = ResourceStream::create(m_stream, offset, size, name);
}

void Package::close() {
    // Windows already handed out hold their own references to themselves and the stream, so
    // clearing the map does not destroy them.
    m_entries.clear();
    if (m_stream) {
        m_stream->close();
        m_stream.reset();
    }
}

bool Package::has(const NarrowString& name) const {
    return m_entries.count(lowerCase(name)) != 0;
}

std::vector<NarrowString> Package::entryNames() const {
    std::vector<NarrowString> names;
    for (const auto& entry : m_entries)
        names.push_back(entry.first);
    return names;
}

CountedRef<Stream> Package::get(const NarrowString& name) {
    auto it = m_entries.find(lowerCase(name));
    if (it == m_entries.end())
        fatalError("Resource %s not found in %s", name.c_str(), m_stream ? m_stream->name().c_str() : "");
    if (!(m_flags & kCompressed))
        return it->second.get();
    return uncompressStream(it->second.get(), name).get();
}
