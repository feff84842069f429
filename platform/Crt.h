// The handheld C runtime's random generator: range 0..32767, its own linear congruential sequence.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFF; // the handheld's RAND_MAX

void srand(unsigned int seed);
int rand();

} // namespace crt
