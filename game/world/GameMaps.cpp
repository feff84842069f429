// The game's maps: ov.ini's own, restored for each game, and the text merged over them.
#include "game/world/GameMaps.h"

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"

namespace {

constexpr const char* kMapSections[] = {"Maps", "StartHero"};

NarrowString& mapText() {
    static NarrowString s_text;
    return s_text;
}

} // namespace

void restoreShippedMaps() {
    CountedRef<Dispatcher> shipped = makeRef<Dispatcher>();
    ReadBuffer text = readWholeStream(openResource("ov.ini"));
    parseConfig(shipped.get(), text);
    for (const char* section : kMapSections)
        rootDispatcher()->setChild(section, shipped->findChild(section).get());
    mapText().clear();
}

void mergeGameMaps(const NarrowString& text) {
    ReadBuffer buffer{std::vector<char>(text.begin(), text.end())};
    parseConfig(rootDispatcher(), buffer);
    mapText() = text;
}

const NarrowString& gameMapText() {
    return mapText();
}
