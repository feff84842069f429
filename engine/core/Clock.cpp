// The tick count.
#include "engine/core/Clock.h"

#include "platform/Time.h"

std::uint32_t tickCount() {
    return GetTickCount();
}
