// The system clock as the engine reads it.
#pragma once

#include <cstdint>

// Milliseconds since the system started.
std::uint32_t tickCount();
