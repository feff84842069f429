// The step direction table and its inverse.
#include "game/combat/StepDirection.h"

#include <cstdint>

namespace {

constexpr Point kSteps[kStepCount] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0},
                                      {-1, 1},  {0, 1},  {1, 1},  {0, 0}};

} // namespace

Point stepDirection(int index) {
    int entry = index & 0xFF;
    return entry < kStepCount ? kSteps[entry] : Point{0, 0};
}

bool directionIndex(Point from, Point to, int& index) {
    // Wide differences: cells far apart must not wrap round into neighbours.
    std::int64_t dx = std::int64_t(to.x) - from.x;
    std::int64_t dy = std::int64_t(to.y) - from.y;
    for (int i = 0; i < kNoStep; ++i) {
        if (kSteps[i].x == dx && kSteps[i].y == dy) {
            index = i;
            return true;
        }
    }
    return false;
}
