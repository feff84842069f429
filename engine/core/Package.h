// Resource packages: one file holding many named entries, optionally each compressed with zlib.
#pragma once

#include <map>
#include <vector>

#include "engine/core/ResourceStream.h"

class Package : public RefObject {
public:
    // Flags word of the header: every entry is compressed.
    static constexpr std::uint32_t kCompressed = 0x1;
    // A padded entry name is at most this long.
    static constexpr std::uint32_t kMaxNameSize = 4096;

    ~Package() override;

    // Reads the header and the directory and keeps the stream open until close. A directory that
    // does not fit the file is fatal ("Damaged package <file>: ...").
    void open(const CountedRef<Stream>& stream);
    void close();

    // Names are compared without regard to the case of A-Z.
    bool has(const NarrowString& name) const;
    // The entry: its own window for a plain package (wherever the last reader left its position),
    // a new memory stream with the inflated entry for a compressed one. Fatal when missing.
    CountedRef<Stream> get(const NarrowString& name);

    std::uint32_t flags() const { return m_flags; }
    size_t entryCount() const { return m_entries.size(); }
    // The lower-cased entry names in byte order.
    std::vector<NarrowString> entryNames() const;

private:
    void readEntry(std::uint32_t fileSize);

    std::map<NarrowString, CountedRef<ResourceStream>> m_entries;
    CountedRef<Stream> m_stream;
    std::uint32_t m_flags = 0;
};
