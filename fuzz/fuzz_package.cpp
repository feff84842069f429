// Fuzzes the package reader: the input is a package file; every entry it lists is read whole.
#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "engine/core/Package.h"
#include "engine/core/ReadBuffer.h"
#include "fuzz/FuzzFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        CountedRef<MemoryStream> file = MemoryStream::create("fuzz.pak");
        file->write(data, static_cast<std::uint32_t>(size));
        CountedRef<Package> package = makeRef<Package>();
        package->open(file.get());
        for (const NarrowString& name : package->entryNames()) {
            if (!package->has(name))
                __builtin_trap();
            ReadBuffer content = readWholeStream(package->get(name));
            (void)content;
        }
    });
    return 0;
}
