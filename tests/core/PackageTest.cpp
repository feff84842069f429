// Resource packages (written by a small fixture writer here) and the zlib helpers.
#include "engine/core/Package.h"

#include <gtest/gtest.h>

#include <random>
#include <zlib.h>

#include "engine/core/Compression.h"
#include "engine/core/FileStream.h"
#include "engine/core/ReadBuffer.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// Builds package files in memory, writes them below a temporary device root and opens them through
// Package; the last tests drive the zlib helpers on their own. PackageWriter lays out a header, a
// directory and padded data, and its override fields falsify single words, so each kind of damage
// can be tried alone. openPackage() joins writer and package, and TearDown checks that no file
// handle is left open. Numbers are stored as 32-bit words, low byte first, both in the package and
// in front of compressed data.
void putWord(std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(w >> (8 * i));
}

std::string zlibPacked(const std::string& data) {
    // compressBound() gives only an upper limit. compress() then sets size to the true length, to
    // which the buffer is cut.
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
             data.size());
    out.resize(size);
    std::string entry;
    // A compressed entry begins with its unpacked size, and the zlib stream follows directly.
    putWord(entry, static_cast<std::uint32_t>(data.size()));
    return entry + out;
}

// Builds package files: entries are stored in order, each padded to 16 bytes.
struct PackageWriter {
    // stored holds the bytes as they lie in the file, already packed in a compressed package. An
    // override of -1 means that the true value is written. The overrides are 64 bits wide so that
    // any 32-bit word, such as 0xFFFFFFF0, can be given besides the -1.
    struct Entry {
        std::string name;
        std::string stored;
        int sameDataAs = -1; // share the data block of an earlier entry
        std::int64_t offsetOverride = -1, sizeOverride = -1, nameLengthOverride = -1;
    };
    std::vector<Entry> entries;
    bool compressed = false;
    std::int64_t countOverride = -1, directoryOverride = -1;

    void add(const std::string& name, const std::string& data) {
        // Packing happens at this point, so compressed has to be set before the first add().
        entries.push_back({name, compressed ? zlibPacked(data) : data});
    }

    std::string build() const {
        std::string directory;
        std::vector<std::uint32_t> offsets;
        std::uint32_t dirSize = 0;
        // Directory entries take three words and the name rounded up to 4 bytes, so "a" needs 12 +
        // 4 = 16. The sum is needed first because the offsets written into the directory depend on
        // its length.
        for (const Entry& e : entries)
            dirSize += 12 + ((e.name.size() + 3) & ~3u);
        std::string data;
        std::uint32_t dataStart = 20 + dirSize;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            if (e.sameDataAs >= 0) {
                // Only offsets of earlier entries exist by now, so sameDataAs must point
                // backwards.
                offsets.push_back(offsets[e.sameDataAs]);
                continue;
            }
            offsets.push_back(dataStart + static_cast<std::uint32_t>(data.size()));
            data += e.stored;
            // Rounds the data up to a multiple of 16: after 9 bytes of text the next block starts
            // at 16, counted from the start of the data.
            data.resize((data.size() + 15) & ~size_t(15), '\0');
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            // An entry that shares data has nothing stored itself, so its size comes from the
            // owner of the block.
            const Entry& owner = e.sameDataAs >= 0 ? entries[e.sameDataAs] : e;
            putWord(directory, e.offsetOverride >= 0 ? std::uint32_t(e.offsetOverride) : offsets[i]);
            putWord(directory,
                    e.sizeOverride >= 0 ? std::uint32_t(e.sizeOverride) : std::uint32_t(owner.stored.size()));
            putWord(directory, e.nameLengthOverride >= 0 ? std::uint32_t(e.nameLengthOverride)
                                                         : std::uint32_t(e.name.size()));
            std::string name = e.name;
            // The padding is visible on purpose and not part of the stated name length; if a
            // reader took it into the name, the lookups would fail.
            name.resize((name.size() + 3) & ~size_t(3), '#');
            directory += name;
        }
        std::string out;
        putWord(out, 0);
        // The second word is the size of the whole file: the 20 bytes of the header, the directory
        // and the data.
        putWord(out, 20 + static_cast<std::uint32_t>(directory.size() + data.size()));
        putWord(out, countOverride >= 0 ? std::uint32_t(countOverride) : std::uint32_t(entries.size()));
        putWord(out, directoryOverride >= 0 ? std::uint32_t(directoryOverride) : 20);
        putWord(out, compressed ? 1 : 0);
        return out + directory + data;
    }
};

std::string contentOf(const CountedRef<Stream>& s) {
    ReadBuffer b = readWholeStream(s);
    return std::string(b.data(), b.size());
}

class Packages : public ::testing::Test {
protected:
    CountedRef<Package> openPackage(const PackageWriter& writer) {
        m_root.put("p.pak", writer.build());
        CountedRef<Package> package = makeRef<Package>();
        package->open(openFileStream("\\p.pak", 'r').get());
        return package;
    }
    // Runs after the locals of the test are gone, so the packages have been destroyed and the
    // handle count must be back where the fixture found it.
    void TearDown() override { EXPECT_EQ(platform::openHandleCount(), m_handlesBefore); }

    TempDeviceRoot m_root;
    int m_handlesBefore = platform::openHandleCount();
};

TEST_F(Packages, PlainEntriesAreWindowsOntoTheFile) {
    PackageWriter w;
    w.add("Forms\\Main\\FORM.txt", "form text");
    w.add("img\\a.s16", "AAAA");
    w.entries.push_back({"img\\b.s16", "", 1}); // same data as a.s16
    w.add("dup", "first");
    w.add("DUP", "second");
    CountedRef<Package> p = openPackage(w);
    // Five entries make four names, because dup and DUP differ only in case and the later one
    // wins.
    EXPECT_EQ(p->entryCount(), 4u);
    for (const char* name : {"forms\\main\\form.txt", "FORMS\\MAIN\\FORM.TXT", "Forms\\Main\\FORM.txt"})
        EXPECT_TRUE(p->has(name)) << name;
    EXPECT_FALSE(p->has("forms\\main"));
    CountedRef<Stream> form = p->get("FORMS\\main\\form.TXT");
    EXPECT_EQ(form->name(), "Resource <forms\\main\\form.txt> of \\p.pak");
    EXPECT_EQ(contentOf(form), "form text");
    EXPECT_EQ(p->get("forms\\main\\form.txt"), form) << "a plain entry is the same window every time";
    EXPECT_EQ(contentOf(p->get("img\\b.s16")), "AAAA");
    EXPECT_EQ(contentOf(p->get("dup")), "second");
    EXPECT_FATAL(p->get("missing.txt"), "Resource missing.txt not found in \\p.pak");
    EXPECT_EQ(platform::openHandleCount(), m_handlesBefore + 1) << "the package keeps its file open";
    p->close();
    EXPECT_FALSE(p->has("dup"));
}

TEST_F(Packages, CompressedEntriesInflateIntoMemory) {
    PackageWriter w;
    w.compressed = true;
    std::string big;
    for (int i = 0; i < 50000; ++i)
        big += static_cast<char>('a' + i % 7);
    w.add("Big.txt", big);
    w.add("small", "xyz");
    // Pushed directly, past add(): the size word says 0 and no zlib stream follows. The next entry
    // has a real stream of no data, and both must open as empty.
    w.entries.push_back({"empty", std::string(4, '\0')}); // size word alone: an empty entry
    w.add("zero", "");
    CountedRef<Package> p = openPackage(w);
    CountedRef<Stream> s = p->get("BIG.TXT");
    // An inflated stream bears the name as it was asked for, unlike the window of a plain entry,
    // which names the stored entry and its package.
    EXPECT_EQ(s->name(), "BIG.TXT");
    EXPECT_EQ(s->tell(), 0u);
    EXPECT_EQ(contentOf(s), big);
    EXPECT_NE(p->get("big.txt"), s) << "each get inflates anew";
    EXPECT_EQ(contentOf(p->get("small")), "xyz");
    EXPECT_EQ(p->get("empty")->size(), 0u);
    EXPECT_EQ(p->get("zero")->size(), 0u);
}

TEST_F(Packages, EmptyPackageAnswersNo) {
    CountedRef<Package> p = openPackage(PackageWriter{});
    EXPECT_EQ(p->entryCount(), 0u);
    EXPECT_FALSE(p->has(""));
    EXPECT_FALSE(p->has("anything"));
}

// The offset row shows why the bounds need care: 0xFFFFFFF0 plus the 40 bytes of the entry is 24
// in 32 bits, which looks like a place inside the file. Likewise a name length of 0xFFFFFFFE,
// rounded up to a multiple of 4, wraps to 0, so the limit must be tested before the padding is
// added.
TEST_F(Packages, DamagedPackagesAreRejected) {
    // Names may be up to 4096 bytes long: 4097 is refused outright, while 4096 passes that test
    // and then fails in reading, as the file is far shorter.
    struct Case {
        const char* what;
        std::function<void(PackageWriter&)> damage;
        const char* fatal;
    } cases[] = {
        {"count beyond the file", [](PackageWriter& w) { w.countOverride = 1000000; },
         "Damaged package \\p.pak: directory outside the file"},
        {"directory beyond the file", [](PackageWriter& w) { w.directoryOverride = 100000; },
         "Damaged package \\p.pak: directory outside the file"},
        {"entry beyond the end", [](PackageWriter& w) { w.entries[0].sizeOverride = 1000; },
         "Damaged package \\p.pak: entry a outside the file"},
        {"offset wraps around", [](PackageWriter& w) { w.entries[0].offsetOverride = 0xFFFFFFF0; },
         "Damaged package \\p.pak: entry a outside the file"},
        {"name too long", [](PackageWriter& w) { w.entries[0].nameLengthOverride = 4097; },
         "Damaged package \\p.pak: entry name too long"},
        {"name length wraps when padded",
         [](PackageWriter& w) { w.entries[0].nameLengthOverride = 0xFFFFFFFE; },
         "Damaged package \\p.pak: entry name too long"},
        {"name runs past the file", [](PackageWriter& w) { w.entries[0].nameLengthOverride = 4096; },
         "Read error in \\p.pak"},
        {"compressed entry under 4 bytes",
         [](PackageWriter& w) {
             // Set after add(), so the data stays plain and only the header claims compression. A
             // size of 3 cannot even hold the size word.
             w.compressed = true;
             w.entries[0].sizeOverride = 3;
         },
         "Damaged package \\p.pak: compressed entry a too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageWriter w;
        w.add("a", std::string(40, 'x'));
        // The damage comes after add() because most of the changes need entry 0 to exist.
        c.damage(w);
        CountedRef<Package> p = makeRef<Package>();
        m_root.put("p.pak", w.build());
        EXPECT_FATAL(p->open(openFileStream("\\p.pak", 'r').get()), c.fatal);
        // close() also has to work on a package whose open() failed.
        p->close();
    }
    // Ten bytes, half a header, so reading fails before there is any directory to check.
    m_root.put("short.pak", "0123456789");
    CountedRef<Package> p = makeRef<Package>();
    EXPECT_FATAL(p->open(openFileStream("\\short.pak", 'r').get()), "Read error in \\short.pak");
    p->close();
}

TEST_F(Packages, DamagedCompressedDataIsAReadError) {
    // The text has 17 bytes, so the first two variants state 18 and 16. The flipped byte lies
    // inside the zlib stream, the cut removes its closing checksum, and huge raises the top byte
    // of the size to claim about 2 GB. All of them must end in the same read error.
    std::string good = zlibPacked("hello hello hello");
    std::string statedBigger = good, statedSmaller = good, flipped = good,
                cut = good.substr(0, good.size() - 4);
    statedBigger[0] += 1;
    statedSmaller[0] -= 1;
    flipped[10] ^= 0x55;
    std::string huge = good;
    huge[3] = 0x7F;
    // The last variant states 5 bytes but has no zlib stream behind them; its length is given
    // because the literal contains zero bytes.
    for (const std::string& stored :
         {statedBigger, statedSmaller, flipped, cut, huge, std::string("\5\0\0\0junk", 8)}) {
        PackageWriter w;
        w.compressed = true;
        w.entries.push_back({"a", stored});
        // Opening succeeds, since the directory is intact. The damage shows only when the entry is
        // inflated.
        CountedRef<Package> p = openPackage(w);
        EXPECT_FATAL(p->get("a"), "Read error in Resource <a> of \\p.pak");
    }
}

TEST(Compression, RoundTripsThroughMemoryStreams) {
    std::mt19937 random(7);
    // The sizes include no data at all, a single byte and both sides of 16 KiB.
    for (std::uint32_t size : {0u, 1u, 16384u, 16385u, 100000u}) {
        CountedRef<MemoryStream> source = MemoryStream::create("src");
        std::string data(size, '\0');
        for (char& c : data)
            c = static_cast<char>(random() % 16); // compressible but not trivial
        source->write(data.data(), size);
        // The source is handed over as the write left it, without being rewound, and the packed
        // stream must come back at its start, ready for reading.
        CountedRef<MemoryStream> packed = compressStream(source.get(), "packed");
        EXPECT_EQ(packed->tell(), 0u);
        CountedRef<MemoryStream> unpacked = uncompressStream(packed.get(), "out");
        EXPECT_EQ(contentOf(unpacked.get()), data) << size;
    }
}

TEST(Compression, PackerThroughASmallSink) {
    CountedRef<MemoryStream> sink = MemoryStream::create();
    std::string data(5000, 'q');
    for (size_t i = 0; i < data.size(); i += 3)
        data[i] = static_cast<char>(i);
    ZipPacker packer;
    packer.init();
    // With 7 bytes of buffer the packed data reaches the sink in many pieces, and none may be lost
    // or repeated.
    packer.setSink(sink.get(), 7); // many full buffers
    packer.write(data.data(), 2000);
    // An empty write in the middle must neither fail nor disturb the stream.
    packer.write(data.data(), 0);
    packer.write(data.data() + 2000, 3000);
    // zlib holds data back until the stream is finished, so the sink is complete only after this
    // call.
    packer.finish();
    std::string out(data.size(), '\0');
    uLongf outSize = out.size();
    ReadBuffer packed = readWholeStream(sink.get());
    // Unpacked by zlib itself instead of uncompressStream(), so a mistake shared by the two
    // helpers cannot hide.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                         reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
              Z_OK);
    EXPECT_EQ(out, data);
}

TEST(Compression, PackerErrorsAreFatal) {
    ZipPacker packer; // never initialised: zlib refuses the stream
    unsigned char buf[8];
    // An output buffer is set, so the missing init() is what makes both the ordinary and the
    // finishing step fail.
    packer.setOutput(buf, sizeof buf);
    EXPECT_FATAL(packer.deflateStep(false), "ZIP Packer: zlib pack error");
    EXPECT_FATAL(packer.deflateStep(true), "ZIP Packer: zlib pack error");
}

} // namespace
