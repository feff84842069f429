// The generator's entry points: grow, write, and keep the splash up for a moment.
#include "game/randommap/RandomMaps.h"

#include "engine/core/FileServices.h"
#include "engine/graphics/Renderer.h"
#include "game/randommap/RandomMapFiles.h"
#include "game/randommap/RandomMapGenerator.h"
#include "game/randommap/SplashWidget.h"

namespace {

// Grows the whole set in memory before any file is written, so a failed growth leaves the folder
// untouched. The splash is drawn once ahead of this work.
constexpr unsigned kSplashPauseMs = 3000;

} // namespace

bool writeRandomMaps(const WideString& folder, const RandomMapOptions& options) {
    RandomMapGenerator generator(options.rows);
    if (!generator.generate(options.seed))
        return false;
    return writeRandomMapFiles(folder, options.rows, generator.continents());
}

bool generateRandomMaps(const WideString& folder, const RandomMapOptions& options) {
    renderFrame(makeRef<SplashWidget>());
    const bool written = writeRandomMaps(folder, options);
    // The pause follows the work, so the splash stays three seconds longer, after a failure too.
    sleepMs(kSplashPauseMs);
    return written;
}
