// The registry of villains: their definitions, their places at a new game and after an escape, and
// their "VILS" chunk.
#include "game/world/VillainRegistry.h"

#include "engine/core/FatalError.h"
#include "engine/core/Random.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"

namespace {

// Loads the villains, places them in castles and saves them. The map finds a villain by number and
// the vector lists the same objects in order; loadDefinitions fills both and must run before
// distribute or load. Placing and escaping follow one path: gather the free castles, draw one,
// settle its garrison, then let takeCastle join garrison and army. Loading a game separates the
// two again, and shareGarrisons rejoins them once castles and villains have been read.
constexpr std::uint32_t kVillainsTag = chunkTag("VILS");
// Number, located flag and two empty strings: the least one entry takes.
constexpr std::uint64_t kVillainEntryBytes = 1 + 1 + 2 + 2;
// Saved games hold a villain's number in one byte.
constexpr int kMaxVillainNumber = 255;
// The garrison an escaped villain gathers in a castle that has none.
constexpr const char* kEscapeGarrison = "Peasants:20";

// Null means that draws come from randomInt.
constinit VillainRegistry::RandomPick s_pick = nullptr;

int pick(int n) {
    return s_pick ? s_pick(n) : randomInt(n);
}

using Castles = std::vector<CountedRef<CastleObj>>;

// Appends to the list without clearing it, so relocate can gather castles over several continents.
void addFreeCastles(const Location& continent, const NarrowString& except, Castles& out) {
    for (int i = 0; i < continent.castleCount(); ++i) {
        CountedRef<CastleObj> castle = castleAt(continent, i);
        if (castle && castle->isFreeForVillain() && castle->id() != except)
            out.push_back(castle);
    }
}

// The villain moves in: the castle's garrison becomes his army.
void takeCastle(const CountedRef<Villain>& villain, CastleObj& castle) {
    castle.setOwner(makeRef<VillainOwner>(castle, villain));
    // The garrison must be in place before this call, since the villain takes whatever object the
    // castle holds now. From here on, losses in one show in the other.
    villain->setArmy(castle.garrison());
}

} // namespace

VillainRegistry& VillainRegistry::instance() {
    static VillainRegistry registry;
    return registry;
}

void VillainRegistry::loadDefinitions() {
    clear();
    CountedRef<Dispatcher> villains = Dispatcher::findNode(rootDispatcher(), "Villains");
    forEachChildNode(villains, [&](const NarrowString& name, const CountedRef<Dispatcher>& node) {
        const int number = parseCount(name);
        if (number < 0 || number > kMaxVillainNumber)
            fatalError("Invalid number of Villain = %d", number);
        if (m_byNumber.count(number))
            fatalError("Duplicate Villain number %d", number);
        CountedRef<Villain> villain = makeRef<Villain>();
        m_byNumber[number] = villain;
        villain->loadDefinition(number, node);
    });
    // The map iterates by ascending key, which gives the vector its number order whatever the
    // order of the child nodes.
    for (const auto& [number, villain] : m_byNumber)
        m_villains.push_back(villain);
}

void VillainRegistry::distribute() {
    for (const CountedRef<Villain>& villain : m_villains) {
        NarrowString continentId;
        villain->requireString(villain->configNode(), "Continent", continentId);
        CountedRef<Location> continent = World::instance().findLocation(continentId);
        // Gathered anew for each villain, because takeCastle has changed the owner of a castle in
        // the previous turn.
        Castles free;
        addFreeCastles(*continent, {}, free);
        if (free.empty())
            fatalError("Not enought castles for Villains in %s", continentId.c_str());
        // The list is not empty here, so the draw has a valid range: three free castles give an
        // index from 0 to 2.
        CastleObj& castle = *free[size_t(pick(int(free.size())))];
        // The monster garrison gives way to his army.
        castle.setGarrison(villain->army());
        takeCastle(villain, castle);
    }
}

void VillainRegistry::relocate(const CountedRef<Villain>& villain, const NarrowString& oldCastleId) {
    // Cleared before the search, so a villain who finds no free castle is left hidden and without
    // a castle id.
    villain->setLocated(false);
    villain->setCastle({});
    Castles free;
    World& world = World::instance();
    for (int i = 0; i < world.count(); ++i)
        if (CountedRef<Location> continent = world.location(i))
            addFreeCastles(*continent, oldCastleId, free);
    if (free.empty())
        return;
    // The owner has to be examined before takeCastle replaces it; afterwards the player's loss
    // could not be seen.
    CastleObj& castle = *free[size_t(pick(int(free.size())))];
    // The player's castle count follows the castles the player holds.
    if (dynamic_cast<const PlayerOwner*>(castle.owner().get()))
        MainHero::instance().addCastles(-1);
    castle.forgetGarrison();
    if (!castle.isDefended()) {
        // An existing garrison object is reused; a new army is made only when the castle has none.
        CountedRef<Army> garrison = castle.garrison() ? castle.garrison() : makeRef<Army>();
        garrison->parse(kEscapeGarrison);
        castle.setGarrison(garrison);
    }
    takeCastle(villain, castle);
}

CountedRef<Villain> VillainRegistry::find(int number) const {
    auto it = m_byNumber.find(number);
    if (it == m_byNumber.end())
        fatalError("Invalid number of Villain = %d", number);
    return it->second;
}

void VillainRegistry::clear() {
    m_byNumber.clear();
    m_villains.clear();
}

void VillainRegistry::save(Stream& stream) const {
    SaveChunkWriter chunk(stream, kVillainsTag);
    writeU32(stream, 0);
    for (const CountedRef<Villain>& villain : m_villains)
        villain->save(stream);
    chunk.finish({std::uint32_t(m_villains.size())});
}

void VillainRegistry::load(Stream& stream) {
    CountedRef<ChunkStream> chunk =
        ChunkStream::openVersioned(stream, kVillainsTag, "Expected tag VILS", "Villains Definition");
    const std::uint32_t count = readU32(*chunk);
    // An entry takes at least 6 bytes, so a count of 10 needs 60. The count is checked before the
    // loop starts relying on it.
    chunk->checkCount(count, kVillainEntryBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t number = 0;
        chunk->read(&number, 1);
        // An unknown number is fatal inside find. Villains the chunk does not name keep the state
        // they had before the load.
        find(number)->load(*chunk);
    }
    // Bytes left after the last entry mean that count and contents disagree, so the save is
    // rejected as corrupt.
    if (chunk->remaining() != 0)
        failCorruptSave(stream, "Unexpected data in chunk <VILS>");
}

void VillainRegistry::shareGarrisons(const LocationList& continents) const {
    for (const CountedRef<Location>& continent : continents)
        for (int i = 0; continent && i < continent->castleCount(); ++i) {
            CountedRef<CastleObj> castle = castleAt(*continent, i);
            auto* owner = castle ? dynamic_cast<VillainOwner*>(castle->owner().get()) : nullptr;
            if (!owner)
                continue;
            // The castle's garrison wins when both exist; the villain's army fills in only for a
            // castle without one. Done in this order, the next step leaves both holding one
            // object.
            if (!castle->garrison())
                castle->setGarrison(owner->villain()->army());
            owner->villain()->setArmy(castle->garrison());
        }
}

void VillainRegistry::setRandomSource(RandomPick randomPick) {
    s_pick = randomPick;
}
