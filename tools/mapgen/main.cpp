// mapgen: makes a set of random maps with previews, or checks the generator over the clock's seeds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "game/randommap/RandomMapGenerator.h"
#include "game/randommap/RandomMapNames.h"
#include "game/randommap/RandomMaps.h"
#include "platform/DeviceRoot.h"
#include "platform/Time.h"
#include "tools/mapgen/MapInvariants.h"
#include "tools/mapgen/TerrainPreview.h"

namespace {

// Runs one of two modes. Generation has the game's generator write a set into OUT, then reads the
// grids back from disk and draws them as PNG previews. Checking grows one set per clock seed and
// passes each to checkRandomMapSet, counting the seeds that fail. The device root is a setting of
// the whole process: generation points it at OUT for writing and then at the picture folder for
// the previews, so those steps cannot be swapped. Status 2 is kept for a bad command line.
const char kHelp[] =
    "Usage:\n"
    "  mapgen [--seed N] [--root DIR] OUT\n"
    "  mapgen --check [N] [--root DIR]\n"
    "  mapgen --help\n"
    "\n"
    "The first form makes one set of random maps as a new game does: OUT/map.ini, OUT/Terr/<id>.ovmap\n"
    "for the four continents, and OUT/<id>.png, a preview of each continent drawn with every cell's\n"
    "terrain picture \"Terr\\NNN\" from the device root DIR (default build/device) at 16 pixels a cell.\n"
    "--seed N seeds every continent with N (0..65535); without it each continent takes\n"
    "minute + 100 x second of the time of day, as the game does. Exit status 1 when the generation fails.\n"
    "\n"
    "--check grows the sets of the first N clock seeds (0..59, 100..159, ...; default all 3600) and\n"
    "checks each as written: outer band water, the rows' counts, castle tiles, patches in 2 x 2 blocks,\n"
    "every kind defined in DIR's Terrains with a picture, land within the target, map.ini's positions on\n"
    "their tiles and one a cell, and every castle, town and spot within the hero's reach by the Terrains\n"
    "flags. It prints each failure, the regrowths by cause and the time taken. Exit status 1 on a failure.\n";

int usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

struct Options {
    bool check = false;
    int checkCount = 3600;
    // Empty means "take the clock"; 0 is a valid seed and could not stand for that.
    std::optional<unsigned> seed;
    std::string root = "build/device";
    std::string out;
};

// `value` is written even when the text is refused, so callers use it only on true. A number too
// large for a long is clamped by strtol and then fails the limit.
bool parseNumber(const char* text, long limit, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && *end == 0 && value >= 0 && value <= limit;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (arg == "--check") {
            options.check = true;
            // The count is optional, so an argument that does not parse is left for the next turn
            // of the loop. "--check --root DIR" works that way, while in "--check 4000" the number
            // is over the limit, becomes OUT and is refused at the end.
            if (i + 1 < argc && parseNumber(argv[i + 1], 3600, value)) {
                options.checkCount = static_cast<int>(value);
                ++i;
            }
        } else if (arg == "--seed" && i + 1 < argc && parseNumber(argv[i + 1], 65535, value)) {
            options.seed = static_cast<unsigned>(value);
            ++i;
        } else if (arg == "--root" && i + 1 < argc) {
            options.root = argv[++i];
        } else if (arg[0] != '-' && options.out.empty()) {
            options.out = arg;
        } else {
            // Also reached by an option whose value is missing or out of range, and by a second
            // OUT.
            return false;
        }
    }
    // Checking takes neither OUT nor a seed, and generation cannot do without OUT.
    return options.check ? options.out.empty() && !options.seed : !options.out.empty();
}

bool readHostFile(const std::filesystem::path& path, std::array<std::uint8_t, 4096>& bytes) {
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Accepts a file of exactly 4096 bytes: gcount catches a shorter one, and the peek catches a
    // longer one.
    return in.gcount() == static_cast<std::streamsize>(bytes.size()) && in.peek() == EOF;
}

int writePreviews(const Options& options) {
    // Replaces the root that generate() set to OUT. The grids below are opened by plain host
    // paths, so the change does not affect them.
    platform::setDeviceRoot(options.root);
    // Shared by all the continents, so a terrain kind is decoded once for the whole run.
    TerrainPictures pictures;
    for (int i = 0; i < kRandomContinentCount; ++i) {
        const std::string id = randomContinentId(i);
        std::array<std::uint8_t, 4096> map{};
        if (!readHostFile(std::filesystem::path(options.out) / "Terr" / (id + ".ovmap"), map)) {
            std::fprintf(stderr, "mapgen: cannot read back Terr/%s.ovmap\n", id.c_str());
            return 1;
        }
        RgbaImage preview;
        std::string error;
        const std::string png = (std::filesystem::path(options.out) / (id + ".png")).string();
        if (!drawTerrainPreview(map, pictures, preview, error) || !writePng(png, preview, error)) {
            std::fprintf(stderr, "mapgen: %s: %s\n", id.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

int generate(const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    platform::setDeviceRoot(options.out);
    // The clock matters only when the seeds are to come from it.
    if (!options.seed)
        platform::setClockMode(platform::ClockMode::Real);
    RandomMapOptions mapOptions;
    mapOptions.seed = options.seed;
    // The device root is OUT itself, so the generator's folder is the root.
    if (!writeRandomMaps(u"", mapOptions)) {
        std::fprintf(stderr, "mapgen: the generation failed; no map.ini was written\n");
        return 1;
    }
    // The maps are already written at this point and stay in OUT if a preview fails.
    if (int status = writePreviews(options))
        return status;
    std::printf("mapgen: wrote %s/map.ini, 4 grids in %s/Terr and 4 previews\n", options.out.c_str(),
                options.out.c_str());
    return 0;
}

// Turns a running number into minute + 100 x second: 59 gives 59, 60 gives 100, and 3599 gives
// 5959. The minute stays below 60, so no two numbers share a seed.
unsigned clockSeed(int i) {
    return static_cast<unsigned>(i % 60 + 100 * (i / 60));
}

int check(const Options& options) {
    TerrainFacts facts;
    std::string error;
    // Loaded once and before the clock starts, so the time printed covers growing, checking and
    // printing the problems, but not reading the terrain data.
    if (!loadTerrainFacts(options.root, facts, error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    // One generator serves all the seeds, and its regrowth counts are read once, after the loop.
    RandomMapGenerator generator;
    int failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.checkCount; ++i) {
        const unsigned seed = clockSeed(i);
        if (!generator.generate(seed)) {
            std::printf("seed %u: the generation failed\n", seed);
            ++failures;
            continue;
        }
        const std::vector<std::string> problems =
            checkRandomMapSet(generator.rows(), generator.continents(), facts);
        for (const std::string& problem : problems)
            std::printf("seed %u: %s\n", seed, problem.c_str());
        // Counts seeds and not problems: a set with three problems adds 1.
        failures += !problems.empty();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("seeds: %d\nregrowths by cause:", options.checkCount);
    for (int c = 0; c < kRegrowCauseCount; ++c)
        std::printf("%s %s %d", c ? "," : "", regrowCauseName(static_cast<RegrowCause>(c)),
                    generator.regrowths()[c]);
    // "--check 0" is allowed, and the test keeps it from dividing by zero; it reports no failures
    // and exits with 0.
    std::printf("\nfailures: %d\ntime: %.0f ms, %.2f ms a set\n", failures, ms,
                options.checkCount ? ms / options.checkCount : 0.0);
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the sole argument. Together with others it is an unknown option,
    // which prints the same text to stderr and exits with 2.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    Options options;
    if (!parseOptions(argc, argv, options))
        return usage();
    return options.check ? check(options) : generate(options);
}
