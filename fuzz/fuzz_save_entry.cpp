// Fuzzes the load-game screen's reading of a save file's header and information entries: whatever the
// bytes, the entry is read without a fatal error, within the reader's buffers, and a portrait only
// for a hero class.
#include <cstdint>
#include <cstdlib>

#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzFatal.h"
#include "game/shell/LoadGameEntry.h"
#include "game/shell/NewGameScreens.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CountedRef<MemoryStream> stream = MemoryStream::create("input.sav");
    stream->write(data, std::uint32_t(size));
    stream->seek(0);
    bool read = false;
    runFuzzInput([&] {
        SaveEntry entry = readSaveEntry(*stream, "input");
        read = true;
        check(entry.fileName == "input");
        check(entry.displayName.size() <= 1023 && entry.daysLeft.size() <= 1023 &&
              entry.difficulty.size() <= 1023);
        check(entry.language.size() <= 255 && entry.language.find('.') == NarrowString::npos);
        check(entry.readable == (size >= 48));
        const NarrowString folder = "Img\\Heroes\\";
        check(entry.portrait.empty() || (entry.portrait.compare(0, folder.size(), folder) == 0 &&
                                         isHeroClass(entry.portrait.substr(folder.size()))));
    });
    // Save files are outside input: no byte of them may end the program.
    check(read);
    return 0;
}
