// Saving and loading a whole game of the default data set (its four continents with every object, a
// Knight hero) beside zlib's compress2 and uncompress of the same chunk bytes, and their ratios in the
// same run. Run from the repository root, or give the device root in ORVANE_DEVICE (default
// build/device); the saves go to a temporary copy of it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <zlib.h>

#include "bench/RatioReporter.h"
#include "engine/core/Compression.h"
#include "engine/core/ConfigParser.h"
#include "engine/core/FileServices.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "game/shell/GameData.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/MainHero.h"
#include "game/world/SaveGame.h"
#include "game/world/SavedGame.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"
#include "platform/DeviceRoot.h"
#include "tests/support/TempFolder.h"

namespace {

// The game, its chunk bytes and their zlib stream, made once for the whole run.
class SavedWorld {
public:
    SavedWorld() : m_device(deviceRoot()), m_renderer(Size{240, 320}, 16) {
        setAppFolder(u"\\");
        loadCfg(u"\\Orvane.CFG");
        setDefaultImageExtension(".s16");
        loadGameData();
        World::instance().load();
        MainHero::instance().setClassName("Knight");
        MainHero::instance().setDifficulty(1);
        MainHero::instance().initFromClass();

        CurrentSaveName::set("1");

        CountedRef<MemoryStream> stream = MemoryStream::create();
        writeGameChunks(*stream);
        chunks.resize(stream->size());
        stream->seek(0);
        stream->read(chunks.data(), stream->size());
        uLongf size = compressBound(uLong(chunks.size()));
        packed.resize(size);
        compress2(packed.data(), &size, chunks.data(), uLong(chunks.size()), Z_DEFAULT_COMPRESSION);
        packed.resize(size);
    }

    std::vector<Bytef> chunks;
    std::vector<Bytef> packed;

private:
    static std::filesystem::path deviceRoot() {
        const char* device = std::getenv("ORVANE_DEVICE");
        return device ? device : "build/device";
    }

    testing_support::TempDeviceCopy m_device;
    OffscreenRenderer m_renderer;
};

SavedWorld& savedWorld() {
    static SavedWorld world;
    return world;
}

void BM_SaveGame(benchmark::State& state) {
    savedWorld();
    for (auto _ : state)
        saveGame();
}

void BM_Compress2(benchmark::State& state) {
    SavedWorld& world = savedWorld();
    std::vector<Bytef> out(compressBound(uLong(world.chunks.size())));
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        compress2(out.data(), &size, world.chunks.data(), uLong(world.chunks.size()), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_LoadGame(benchmark::State& state) {
    savedWorld();
    saveGame();
    for (auto _ : state)
        loadGame("1");
}

// The container's own share of a save: the chunks written and packed into memory.
void BM_WriteCompressedData(benchmark::State& state) {
    savedWorld();
    for (auto _ : state) {
        CountedRef<MemoryStream> file = MemoryStream::create();
        writeCompressedData(file.get());
        benchmark::DoNotOptimize(file->size());
    }
}

// The chunks unpacked and read into a new game, without the file and without putting it in place.
void BM_UnpackAndReadChunks(benchmark::State& state) {
    SavedWorld& world = savedWorld();
    for (auto _ : state) {
        CountedRef<MemoryStream> chunks = MemoryStream::create();
        chunks->resize(std::uint32_t(world.chunks.size()));
        unpackExactly(world.packed.data(), std::uint32_t(world.packed.size()), chunks->data(),
                      std::uint32_t(world.chunks.size()));
        SavedGame game;
        readGameChunks(*chunks, game);
        benchmark::DoNotOptimize(game.continents.data());
    }
}

void BM_Uncompress(benchmark::State& state) {
    SavedWorld& world = savedWorld();
    std::vector<Bytef> out(world.chunks.size());
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(out.data(), &size, world.packed.data(), uLong(world.packed.size()));
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compress2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Uncompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteCompressedData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnpackAndReadChunks)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("chunks: %zu bytes, packed: %zu bytes\n", savedWorld().chunks.size(),
                savedWorld().packed.size());
    bench::printFigure("save a full game", reporter.ratio("BM_SaveGame", "BM_Compress2"), "x",
                       "zlib compress2 of its bytes", 1.5);
    bench::printFigure("load a full game", reporter.ratio("BM_LoadGame", "BM_Uncompress"), "x",
                       "zlib uncompress of its bytes", 1.5);
    bench::printFigure("  of it: chunks written and packed",
                       reporter.ratio("BM_WriteCompressedData", "BM_Compress2"), "x",
                       "zlib compress2 of its bytes", 0);
    bench::printFigure("  of it: chunks unpacked and read",
                       reporter.ratio("BM_UnpackAndReadChunks", "BM_Uncompress"), "x",
                       "zlib uncompress of its bytes", 0);
    benchmark::Shutdown();
    return 0;
}
