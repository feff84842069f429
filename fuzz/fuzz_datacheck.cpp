// Fuzzes the data check's own line readers: the first byte picks the kind of file (form, keyboard,
// language, configuration text), the rest is the file's bytes.
#include <cstdint>

#include "fuzz/FuzzFatal.h"
#include "tools/datacheck/Checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    runFuzzInput([&] {
        ReadBuffer buffer;
        buffer.bytes.assign(data + 1, data + size);
        DataReport report;
        CheckContext context(report);
        switch (data[0] % 4) {
        case 0:
            checkFormLines(context, "Fuzz", buffer);
            break;
        case 1:
            checkKeyboardLines(context, buffer);
            break;
        case 2:
            checkLanguageLines(context, "fuzz.lng.txt", buffer);
            break;
        default:
            warnConfigText(context, "ov.ini", buffer);
        }
    });
    return 0;
}
