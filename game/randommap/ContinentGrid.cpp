// Counting the cells of a continent's inner area.
#include "game/randommap/ContinentGrid.h"

int ContinentGrid::landCount() const {
    int count = 0;
    // Reserved cells count as land too, as does everything but water; the most is 58 x 58 = 3364.
    for (int x = kInnerFirst; x <= kInnerLast; ++x)
        for (int r = kInnerFirst; r <= kInnerLast; ++r)
            count += at(x, r) != kRawWater;
    return count;
}

int ContinentGrid::countOf(std::uint8_t kind) const {
    int count = 0;
    // Over the same cells, countOf(kRawWater) and landCount() add up to 3364.
    for (int x = kInnerFirst; x <= kInnerLast; ++x)
        for (int r = kInnerFirst; r <= kInnerLast; ++r)
            count += at(x, r) == kind;
    return count;
}
