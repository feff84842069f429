// Fuzzes the puzzle's reading of the places ("PX", "PY") of "Artifacts" and "Villains" (the input merged
// over a roster and a continent with castles): the puzzle built from them, with every piece won, puts
// each piece on its own place, draws, and turns all its places along the spiral to its end; the
// miniature on the adventure screen uncovers only places of the puzzle.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/Dispatcher.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzGui.h"
#include "fuzz/FuzzWorld.h"
#include "game/shell/InfoIcons.h"
#include "game/shell/PuzzleMap.h"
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

// One continent of grass with two castles for villains.
const char* const kMaps = "Maps {\n"
                          " A {\n  Index = 0 X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\"\n"
                          "  Enemies {\n   StdDef = \"0\" CastleDef = \"0\"\n"
                          "   Legends {\n    0 {\n     Weight = 1\n     Archers { Count = 3 }\n    }\n"
                          "   }\n  }\n"
                          "  Castles {\n   Ash { X = 10 Y = 30 }\n   Birch { X = 20 Y = 30 }\n  }\n"
                          " }\n"
                          "}\n";

// The continent's terrain file, and a 1 x 1 picture for every picture name.
void setUpResources() {
    setUpFuzzTerrains("orvane-fuzz-puzzle", {"A"}, std::string(kMapCells, '\3'));
    resourceRegistry().commonChain->add(makeRef<FuzzResources>("", ""));
    setDefaultImageExtension(".s16");
}

// The hero holds every artifact the section names and has caught every villain.
void winEverything() {
    MainHero& hero = MainHero::instance();
    if (CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts"))
        for (NarrowString id = artifacts->firstChildName(); !id.empty(); id = artifacts->nextChildName(id))
            if (!hero.hasArtifact(id))
                hero.addArtifact(id);
    const VillainRegistry& villains = VillainRegistry::instance();
    for (int i = 0; i < villains.count(); ++i)
        hero.captureVillain(villains.at(i)->number());
}

void checkPuzzle() {
    CountedRef<PuzzleWidget> puzzle = makeRef<PuzzleWidget>();
    puzzle->setBounds({0, 0, 240, 320});
    for (int row = 0; row < kPuzzleSide; ++row)
        for (int column = 0; column < kPuzzleSide; ++column)
            if (const CountedRef<PuzzlePiece>& piece = puzzle->pieceAt(row, column))
                check(piece->place().x == column && piece->place().y == row);
    // The spiral visits 25 places and turns at its corners: far fewer ticks than these.
    for (int tick = 0; tick < 100 && puzzle->direction() >= 0; ++tick) {
        check(puzzle->row() >= 0 && puzzle->row() < kPuzzleSide);
        check(puzzle->column() >= 0 && puzzle->column() < kPuzzleSide);
        puzzle->tick();
    }
    check(puzzle->direction() < 0);
    puzzle->draw();
}

void checkMiniature() {
    CountedRef<MapPieces> pieces = makeRef<MapPieces>();
    pieces->rebuildPieces();
    for (std::uint8_t row : pieces->pieces())
        check(row < (1u << kPuzzleSide));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool resources = (setUpResources(), true);
    (void)resources;
    auto renderer = std::make_unique<OffscreenRenderer>(Size{240, 320}, 16);
    runFuzzInput([&] {
        parseFuzzRoot((std::string(kFuzzRosterAndTerrains) + kMaps).c_str(), data, size);
        loadArmyDefs();
        TerrainTable::instance().load();
        World::instance().load();
        MainHero::instance() = MainHero();
        VillainRegistry::instance().loadDefinitions();
        std::srand(unsigned(size));
        MainHero::instance().placeSceptre();
        winEverything();
        checkPuzzle();
        checkMiniature();
    });
    VillainRegistry::instance().clear();
    clearImageCache();
    resetFuzzWorld();
    return 0;
}
