// The passage map, its save record and its registration node.
#include "game/world/NextMapObj.h"

#include "engine/core/LanguageTable.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/StreamStrings.h"
#include "game/world/TextFormat.h"
#include "game/world/World.h"

namespace {

// Stores the target continent of a passage map as an id string, which save() writes after the
// common record and load() reads back in the same order. The id is looked up as a continent only
// in visit(). The static factory carries the tag "NextMap" and creates blank objects, whose target
// load() or setTarget() then fills in.
class NextMapObjFactory : public MapObjFactory {
public:
    NextMapObjFactory() : MapObjFactory("NextMap") {}
    CountedRef<MapObj> create() const override { return makeRef<NextMapObj>(); }
};

const NextMapObjFactory s_factory;

} // namespace

void NextMapObj::save(Stream& stream) {
    MapObj::save(stream);
    writeString(stream, m_target);
}

void NextMapObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    m_target = readString(stream);
}

const MapObjFactory& NextMapObj::factory() const {
    return s_factory;
}

bool NextMapObj::visit() {
    // Held for the call: leaving the map drops the continent's reference.
    CountedRef<NextMapObj> self(this);
    CountedRef<Location> target = World::instance().findLocation(m_target);
    WideString text = translate("You find map describing passage to <NAME>");
    // Filled in after the translation, so one language table entry serves all continents and may
    // put the name anywhere.
    replacePlaceholder(text, u"<NAME>", target->displayName());
    openMessageBox<InfoBox>(text, "OK", target->mapIconName());
    MainHero::instance().setContinentKnown(target->index());
    removeFromMap();
    return false;
}
