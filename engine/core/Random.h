// The program's one random generator: the C runtime's rand, drawn through randomInt.
#pragma once

// Seeds the generator from the local time of day.
void seedRandom();
// 0 .. n - 1 as (n x rand()) >> 15 in unsigned 32 bits (not rand() % n); 0 for n = 0.
int randomInt(int n);
// 0 .. 0.9999 in steps of 0.0001.
float randomFloat();
