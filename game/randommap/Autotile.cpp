// Autotiling in four steps, each one scan: castles, the three patch kinds, then the shore.
#include "game/randommap/Autotile.h"

#include <algorithm>

namespace {

constexpr int kCastleStamp[][3] = {{0, 0, 7},  {1, 0, 9},  {2, 0, 11}, {0, 1, 8},
                                   {1, 1, 10}, {2, 1, 12}, {1, 2, 13}};

// Open water, then water with land below, above, right and left, at single corners and on two sides.
constexpr std::uint8_t kShoreTiles[] = {0, 1, 57, 60, 59, 66, 64, 65, 63, 62, 58, 61, 56};

void tileCastles(TileGrid& g) {
    for (int x = 0; x < kTileGridSide; ++x)
        for (int r = 0; r < kTileGridSide; ++r) {
            // The gate is plain land by now, so only a blob's top-left cell has no blob cell to its
            // left, above, or above left.
            if (tileAt(g, x, r) != kRawCastle || tileAt(g, x - 1, r) == kRawCastle ||
                tileAt(g, x - 1, r - 1) == kRawCastle || tileAt(g, x, r - 1) == kRawCastle)
                continue;
            for (const auto& s : kCastleStamp)
                if (inTileGrid(x + s[0], r + s[1]))
                    setTile(g, x + s[0], r + s[1], std::uint8_t(s[2]));
        }
}

// The tiles of one patch kind, by rule: outer corners, edges, inner corners, interior.
struct PatchTiles {
    std::uint8_t raw;
    std::uint8_t byRule[13];
};

constexpr PatchTiles kPatchTiles[] = {
    {kRawMountains, {20, 21, 25, 26, 22, 2, 23, 24, 27, 28, 29, 30, 31}},
    {kRawForest, {32, 38, 34, 39, 33, 5, 35, 37, 40, 42, 41, 43, 36}},
    {kRawMarsh, {44, 49, 46, 51, 45, 50, 47, 48, 52, 54, 53, 55, 4}},
};

// The first rule that holds at (x, r) and gives another value than the raw kind, or -1. Rules
// whose tile is the raw kind itself leave the cell open to the later ones.
int patchRule(const TileGrid& g, const PatchTiles& t, int x, int r) {
    auto p = [&](int dx, int dr) { return inTileFamily(t.raw, tileAt(g, x + dx, r + dr)); };
    const bool left = p(-1, 0), right = p(1, 0), up = p(0, -1), down = p(0, 1);
    const bool holds[13] = {
        !left && !up,
        !left && !down,
        !right && !up,
        !right && !down,
        left && right && !up,
        left && right && !down,
        up && down && !left,
        up && down && !right,
        up && left && !p(-1, -1),
        down && left && !p(-1, 1),
        up && right && !p(1, -1),
        down && right && !p(1, 1),
        left && right && up && down && p(-1, -1) && p(1, -1) && p(-1, 1) && p(1, 1),
    };
    for (int rule = 0; rule < 13; ++rule)
        if (holds[rule] && t.byRule[rule] != t.raw)
            return rule;
    return -1;
}

void tilePatches(TileGrid& g, const PatchTiles& t) {
    for (int x = 0; x < kTileGridSide; ++x)
        for (int r = 0; r < kTileGridSide; ++r) {
            if (tileAt(g, x, r) != t.raw)
                continue;
            int rule = patchRule(g, t, x, r);
            if (rule >= 0)
                setTile(g, x, r, t.byRule[rule]);
        }
}

bool isWater(const TileGrid& g, int x, int r) {
    return inTileFamily(kRawWater, tileAt(g, x, r));
}

void tileShoreAround(TileGrid& g, int x, int r) {
    const bool land = !isWater(g, x, r);
    auto w = [&](int dx, int dr) { return isWater(g, x + dx, r + dr); };
    auto open = [&](int dx, int dr) { return tileAt(g, x + dx, r + dr) == kRawWater; };
    auto put = [&](int dx, int dr, std::uint8_t tile) { setTile(g, x + dx, r + dr, tile); };
    // Corners only, then sides: into open water.
    if (land && w(-1, 0) && w(0, -1) && open(-1, -1))
        put(-1, -1, 66);
    if (land && w(-1, 0) && w(0, 1) && open(-1, 1))
        put(-1, 1, 64);
    if (land && w(1, 0) && w(0, -1) && open(1, -1))
        put(1, -1, 65);
    if (land && w(1, 0) && w(0, 1) && open(1, 1))
        put(1, 1, 63);
    if (land && open(0, -1))
        put(0, -1, 1);
    if (land && open(0, 1))
        put(0, 1, 57);
    if (land && open(-1, 0))
        put(-1, 0, 60);
    if (land && open(1, 0))
        put(1, 0, 59);
    // Water with land on two sides, whatever it got before.
    if (!w(-1, 0) && !w(0, -1) && w(-1, -1))
        put(-1, -1, 62);
    if (!w(-1, 0) && !w(0, 1) && w(-1, 1))
        put(-1, 1, 58);
    if (!w(1, 0) && !w(0, -1) && w(1, -1))
        put(1, -1, 61);
    if (!w(1, 0) && !w(0, 1) && w(1, 1))
        put(1, 1, 56);
}

void tileShore(TileGrid& g) {
    for (int x = 1; x < kTileGridSide - 1; ++x)
        for (int r = 1; r < kTileGridSide - 1; ++r)
            tileShoreAround(g, x, r);
}

} // namespace

TileGrid autotile(const TileGrid& raw) {
    TileGrid g = raw;
    tileCastles(g);
    for (const PatchTiles& t : kPatchTiles)
        tilePatches(g, t);
    tileShore(g);
    return g;
}

std::vector<int> autotileKinds() {
    std::vector<int> kinds = {kRawGrass, kRawTown};
    for (const auto& s : kCastleStamp)
        kinds.push_back(s[2]);
    for (const PatchTiles& t : kPatchTiles)
        kinds.insert(kinds.end(), std::begin(t.byRule), std::end(t.byRule));
    kinds.insert(kinds.end(), std::begin(kShoreTiles), std::end(kShoreTiles));
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    return kinds;
}
