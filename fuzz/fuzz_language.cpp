// Fuzzes the language file reader: the input is the bytes of a language file.
#include <cstdint>

#include "engine/core/LanguageTable.h"
#include "fuzz/FuzzFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        ReadBuffer buffer;
        buffer.bytes.assign(data, data + size);
        readLanguageText(buffer, "fuzz.lng.txt");
        translate("Start");
        translate("Start", "F");
    });
    return 0;
}
