// Fuzzes the reading of "Villains" (the input merged over a roster and two continents with castles):
// villains read, placed, besieged with and without their contracts and carried over week ends keep
// one villain to a castle, share their castles' garrisons, never come back to the castle they lost,
// and their "VILS" chunk reads back into the same bytes.
#include <cstdint>
#include <cstdlib>
#include <map>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/AnimationTable.h"
#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Two continents: A with three castles of three Archers each, B with two castles drawn empty.
const char* const kMaps =
    "Maps {\n"
    " A {\n  Index = 0 X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\"\n"
    "  Enemies {\n   StdDef = \"0\" CastleDef = \"0\"\n"
    "   Legends {\n    0 {\n     Weight = 1\n     Archers { Count = 3 }\n    }\n   }\n  }\n"
    "  Castles {\n   Ash { X = 10 Y = 30 }\n   Birch { X = 20 Y = 30 }\n"
    "   Cedar { X = 30 Y = 30 }\n  }\n"
    " }\n"
    " B {\n  Index = 1 X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\"\n"
    "  Enemies {\n   StdDef = \"\" CastleDef = \"\"\n"
    "   Legends {\n    0 {\n     Weight = 1\n     Peasants { Count = 1 }\n    }\n   }\n  }\n"
    "  Castles {\n   Dale { X = 10 Y = 30 }\n   Elm { X = 20 Y = 30 }\n  }\n"
    " }\n"
    "}\n";

void setUpResources() {
    setUpFuzzTerrains("orvane-fuzz-villains", {"A", "B"}, std::string(kMapCells, '\3'));
}

std::vector<CountedRef<CastleObj>> allCastles() {
    std::vector<CountedRef<CastleObj>> castles;
    World& world = World::instance();
    for (int c = 0; c < world.count(); ++c)
        for (int i = 0; i < world.location(c)->castleCount(); ++i)
            castles.push_back(castleAt(*world.location(c), i));
    return castles;
}

// Every villain who holds a castle holds exactly that one, and shares its garrison.
void checkHoldings() {
    std::map<int, int> held;
    for (const CountedRef<CastleObj>& castle : allCastles()) {
        auto* owner = dynamic_cast<VillainOwner*>(castle->owner().get());
        if (!owner)
            continue;
        ++held[owner->villain()->number()];
        check(owner->villain()->castleId() == castle->id());
        check(owner->villain()->army() == castle->garrison());
    }
    VillainRegistry& villains = VillainRegistry::instance();
    for (int i = 0; i < villains.count(); ++i) {
        const Villain& villain = *villains.at(i);
        check(held[villain.number()] == (villain.castleId().empty() ? 0 : 1));
        villainInfoText(villain);
        villainFeaturesText(villain);
    }
}

std::string savedVillains(const VillainRegistry& villains) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    villains.save(*stream);
    std::string bytes(stream->size(), '\0');
    stream->seek(0);
    stream->read(bytes.data(), stream->size());
    return bytes;
}

void checkChunk() {
    const std::string once = savedVillains(VillainRegistry::instance());
    VillainRegistry read;
    read.loadDefinitions();
    CountedRef<MemoryStream> stream = MemoryStream::create();
    stream->write(once.data(), std::uint32_t(once.size()));
    stream->seek(0);
    try {
        read.load(*stream);
    } catch (const FuzzFatal&) {
        std::abort(); // what was saved must load
    }
    check(savedVillains(read) == once);
}

// Sieges won over every villain's castle, every other one under contract, then a week's end.
void besiege() {
    MainHero& hero = MainHero::instance();
    bool contract = false;
    for (const CountedRef<CastleObj>& castle : allCastles()) {
        auto* owner = dynamic_cast<VillainOwner*>(castle->owner().get());
        if (!owner)
            continue;
        CountedRef<Villain> villain = owner->villain();
        hero.setContract((contract = !contract) ? villain->number() : -1);
        hero.setGold(0);
        castle->visit();
        castle->victoryText(u"Won.");
        if (castle->garrison())
            castle->garrison()->clear();
        castle->onSiegeWon();
        check(castle->owner()->tag() == "My");
        check(villain->castleId() != castle->id());
        checkHoldings();
    }
    for (const CountedRef<CastleObj>& castle : allCastles())
        castle->onNewWeek();
    check(hero.castleCount() >= 0);
    checkHoldings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool resources = (setUpResources(), true);
    (void)resources;
    runFuzzInput([&] {
        parseFuzzRoot((std::string(kFuzzRosterAndTerrains) + kMaps).c_str(), data, size);
        loadArmyDefs();
        TerrainTable::instance().load();
        World::instance().load();
        MainHero::instance() = MainHero();
        VillainRegistry& villains = VillainRegistry::instance();
        villains.loadDefinitions();
        for (int i = 1; i < villains.count(); ++i)
            check(villains.at(i - 1)->number() < villains.at(i)->number() && villains.at(i)->number() <= 255);
        checkChunk();
        villains.distribute();
        checkHoldings();
        checkChunk();
        besiege();
        checkChunk();
    });
    VillainRegistry::instance().clear();
    resetFuzzWorld();
    return 0;
}
