// Fuzzes the map tool's reading of text maps; a map it accepts must tile into known kinds
// only (signposts are kept as drawn).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/randommap/Autotile.h"
#include "game/randommap/LandCheck.h"
#include "tools/ovmap/MapText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    MapText map = readMapText(std::string(reinterpret_cast<const char*>(data), size));
    if (!map.problems.empty())
        return 0;
    if (!findWaterFaults(map.raw).empty() || !findPatchFaults(map.raw).empty())
        std::abort();
    static const std::vector<int> kinds = autotileKinds();
    for (std::uint8_t cell : autotile(map.raw))
        if (cell != kSignpost && !std::binary_search(kinds.begin(), kinds.end(), int(cell)))
            std::abort();
    return 0;
}
