// The generator's draws: the C runtime's rand reduced by the remainder, as every map depends on.
#pragma once

#include "platform/Crt.h"

inline int drawBelow(int n) {
    return crt::rand() % n;
}

// A coordinate of the drawing area 4..56: far enough from the sea band for a castle's margin.
inline int drawSpotCoordinate() {
    return drawBelow(53) + 4;
}
