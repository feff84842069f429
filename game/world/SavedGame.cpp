// The game's chunks in their order, read into a new game and put in place of the one in play.
#include "game/world/SavedGame.h"

#include "engine/core/FatalError.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/SaveGame.h"

namespace {

MainHero* s_heroUnderLoad = nullptr;
VillainRegistry* s_villainsUnderLoad = nullptr;

// Points the slot at the object being read for as long as it stands, whatever ends the reading.
template <typename T> class UnderLoad {
public:
    UnderLoad(T*& slot, T& object) : m_slot(slot), m_previous(slot) { slot = &object; }
    ~UnderLoad() { m_slot = m_previous; }
    UnderLoad(const UnderLoad&) = delete;
    UnderLoad& operator=(const UnderLoad&) = delete;

private:
    T*& m_slot;
    T* m_previous;
};

} // namespace

MainHero& heroUnderLoad() {
    return s_heroUnderLoad ? *s_heroUnderLoad : MainHero::instance();
}

VillainRegistry& villainsUnderLoad() {
    return s_villainsUnderLoad ? *s_villainsUnderLoad : VillainRegistry::instance();
}

void writeGameChunks(Stream& stream) {
    writeLocations(stream);
    MainHero::instance().save(stream);
    TimeSystem::instance().save(stream);
    VillainRegistry::instance().save(stream);
}

void readGameChunks(Stream& stream, SavedGame& game) {
    UnderLoad<MainHero> hero(s_heroUnderLoad, game.hero);
    // The villains come from the configuration; the castle records and "VILS" name them.
    game.villains.loadDefinitions();
    UnderLoad<VillainRegistry> villains(s_villainsUnderLoad, game.villains);
    game.continents = readLocations(stream);
    game.hero.load(stream, int(game.continents.size()));
    game.time.load(stream);
    game.villains.load(stream);
    game.villains.shareGarrisons(game.continents);
    if (stream.tell() != stream.size())
        failCorruptSave(stream, "Unexpected data after the last chunk");
}

void SavedGame::install() {
    World::instance().assign(std::move(continents));
    MainHero::instance() = hero;
    VillainRegistry::instance() = std::move(villains);
    installHeroLeadership();
    TimeSystem::instance() = time;
}
