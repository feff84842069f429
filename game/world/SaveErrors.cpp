// The fatal reports of the saved-game readers.
#include "game/world/SaveErrors.h"

#include "engine/core/FatalError.h"

void failCorruptSave(Stream&, const NarrowString& detail) {
    fatalErrorText("Invalid  format or save corrupted: " + detail);
}

void failObjectVersion(Stream&, const NarrowString& objectName, const char* format, std::uint32_t value) {
    // The format is the reader's own constant, never text from the file.
    NarrowString version = formatString(format, value);
    fatalErrorText("Invalid object version " + version + ": " + objectName);
}
