// Fuzzes the configuration parser; every tree it accepts must also survive the writer and read back.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"

namespace {

// Not a float the language can spell: such trees are not expected to read back exactly.
bool hasNan(const NarrowString& text) {
    return text.find("= nan") != NarrowString::npos || text.find("= -nan") != NarrowString::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        CountedRef<Dispatcher> root = parseFuzzConfig(data, size);
        NarrowString written = writeConfig(*root);
        if (hasNan(written))
            return;
        CountedRef<Dispatcher> again = makeRef<Dispatcher>();
        ReadBuffer writtenBuffer = bufferFromText(written);
        try {
            parseConfig(again.get(), writtenBuffer);
        } catch (const FuzzFatal&) {
            std::abort(); // the writer produced text the parser refuses
        }
        if (writeConfig(*again) != written)
            std::abort();
    });
    return 0;
}
