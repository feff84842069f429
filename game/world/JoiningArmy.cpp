// Joining bands: the offer to join the hero, or the flight from a full army.
#include "game/world/JoiningArmy.h"

#include "engine/core/LanguageTable.h"
#include "game/world/JoinOfferDialog.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"

namespace {

class JoiningArmyFactory : public MapObjFactory {
public:
    JoiningArmyFactory() : MapObjFactory("Join") {}
    CountedRef<MapObj> create() const override { return makeRef<JoiningArmy>(); }
};

const JoiningArmyFactory s_factory;

// The translated text with "<UNITS>" filled by the size and unit of the squad.
WideString bandText(const char* key, const Squad& squad) {
    WideString text = translate(key);
    replacePlaceholder(text, u"<UNITS>", armySizeText(squad.count(), squad.unit().id));
    return text;
}

} // namespace

const MapObjFactory& JoiningArmy::factory() const {
    return s_factory;
}

bool JoiningArmy::visit() {
    // The walk of the step hooks may be what holds the band: it stays alive until it is done here.
    CountedRef<MapObj> self(this);
    if (CountedRef<Squad> squad = army()->squad(0)) {
        const MainHero& hero = MainHero::instance();
        CountedRef<Location> here = hero.location();
        const NarrowString picture = here ? here->enemyIconName() : NarrowString();
        CountedRef<MessageBoxForm> box;
        if (hero.army()->canTake(squad->unit().id))
            box = openMessageBox<JoinOfferDialog>(bandText("<UNITS> wish to join you.", *squad),
                                                  "Accept,Cancel", picture, squad);
        else
            box = openMessageBox<InfoBox>(bandText("<UNITS> flee in terror at sight your vast army.", *squad),
                                          "OK", picture);
        if (box)
            box->setJustify("LC");
    }
    removeFromMap();
    return false;
}
