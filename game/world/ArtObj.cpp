// The artifact on the map, its found-box and its registration node.
#include "game/world/ArtObj.h"

#include <climits>
#include <cstdlib>

#include "engine/core/LanguageTable.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"

namespace {

// Puts artifacts on the map: a single static factory named "Art" creates the objects, and the id
// of each one selects both its picture and its node under "Artifacts". A visit gives the artifact
// to the hero, applies the node's action text, shows the box and then takes the object off the
// map.
class ArtObjFactory : public MapObjFactory {
public:
    ArtObjFactory() : MapObjFactory("Art") {}
    CountedRef<MapObj> create() const override { return makeRef<ArtObj>(); }
};

const ArtObjFactory s_factory;

// The decimal number after a prefix, as atoi reads it (0 for none), held to the range of an int.
int numberAfter(const NarrowString& text, size_t prefixLength) {
    // strtol saturates at the ends of long, which may be wider than int, hence the second limit
    // below.
    long value = std::strtol(text.c_str() + prefixLength, nullptr, 10);
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

bool startsWith(const NarrowString& text, const char* prefix) {
    // A reverse search from position 0 can match only at the very start, so the rest of the text
    // is not scanned.
    return text.rfind(prefix, 0) == 0;
}

void showFoundBox(const NarrowString& id, const NarrowString& nameKey) {
    WideString text =
        translate(nameKey) + u"...\n" + translate("...and a piece of map to the stolen scepter");
    if (CountedRef<InfoBox> box = openMessageBox<InfoBox>(text, "OK", "Img\\Inv\\" + id))
        box->setJustify("LC");
}

} // namespace

void applyArtifactAction(const NarrowString& action) {
    MainHero& hero = MainHero::instance();
    if (action == "Leadership*2") {
        // Doubling is done by adding the current value to itself.
        hero.addLeadership(hero.leadership());
        hero.addLeadership(hero.bonusLeadership());
    } else if (action == "MaxSpellsNum*2") {
        hero.addMaxSpells(hero.maxSpells());
    } else if (action == "SpellPower*2") {
        hero.addSpellPower(hero.spellPower());
    } else if (startsWith(action, "Commission+")) {
        // 11 is the length of "Commission+", so "Commission+500" adds 500; the 9 below is the
        // length of "BoatRent=".
        hero.addCommission(numberAfter(action, 11));
    } else if (startsWith(action, "BoatRent=")) {
        int rent = numberAfter(action, 9);
        // A missing, unreadable or zero number sets the rent to 100.
        hero.setBoatRent(rent == 0 ? 100 : rent);
    }
}

const MapObjFactory& ArtObj::factory() const {
    return s_factory;
}

bool ArtObj::visit() {
    // Held for the call: leaving the map drops the continent's reference.
    CountedRef<ArtObj> self(this);
    // An empty or unknown id leaves this null, and the object then disappears without any gain.
    CountedRef<Dispatcher> node =
        id().empty() ? nullptr : Dispatcher::findNode(rootDispatcher(), "Artifacts." + id());
    if (node) {
        MainHero::instance().addArtifact(id());
        NarrowString text;
        // The action is optional: without one the artifact is still gained and its box can still
        // appear.
        if (ConfigValue* action = Dispatcher::findValue(node.get(), "Action");
            action && action->getString(text))
            applyArtifactAction(text);
        // This "ID" is the key of the translated name, whereas id() names the node and the
        // picture.
        if (ConfigValue* name = Dispatcher::findValue(node.get(), "ID"); name && name->getString(text))
            showFoundBox(id(), text);
    }
    removeFromMap();
    return false;
}

void ArtObj::draw(Point screen) {
    if (!id().empty())
        getImage("Img\\Artifacts\\" + id())->draw(screen, kDrawNormal);
}
