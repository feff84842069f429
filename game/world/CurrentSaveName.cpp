// The name of the save file of the game in play.
#include "game/world/CurrentSaveName.h"

#include "engine/core/ResourceRegistry.h"

namespace {

NarrowString& saveName() {
    static NarrowString name;
    return name;
}

} // namespace

const NarrowString& CurrentSaveName::get() {
    return saveName();
}

void CurrentSaveName::set(const NarrowString& name) {
    saveName() = name;
}

void resetSaveName() {
    saveName().clear();
}

void ensureSaveName() {
    if (saveName().empty())
        saveName() = firstFreeSaveName();
}
