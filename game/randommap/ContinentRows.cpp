// The built-in continent rows: a large first continent, a wooded one, an archipelago and a small one.
#include "game/randommap/ContinentRows.h"

namespace {

constexpr ContinentRow kRows[] = {
    {11, 1, 75, 75, 35, 30, 20, 20},
    {6, 2, 80, 66, 28, 50, 20, 0},
    {6, 3, 30, 44, 10, 10, 40, 0},
    {3, 4, 90, 55, 15, 10, 50, 20},
};

} // namespace

std::span<const ContinentRow> builtInContinentRows() {
    return kRows;
}
