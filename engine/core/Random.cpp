// Random numbers over the C runtime's generator.
#include "engine/core/Random.h"

#include <cstdint>

#include "platform/Crt.h"
#include "platform/Time.h"

// Seeds the C runtime's generator from the clock and scales its draws to a range.
void seedRandom() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    crt::srand((unsigned(now.wMilliseconds) * 60 + now.wMinute) * 60 + now.wHour);
}

int randomInt(int n) {
    // For n = 10, a draw of 16384 gives 163840 >> 15 = 5.
    return static_cast<int>((static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(crt::rand())) >> 15);
}

float randomFloat() {
    return static_cast<float>(randomInt(10000) * 0.0001);
}
