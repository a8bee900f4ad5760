// The program's one random generator: seeded once at display set-up, shared
// by the quiz's rounds and the title screen's drifting syllables.
#pragma once

#include <cstdint>

// Restarts the generator from a seed (the display set-up passes the tick count).
void Randomize(uint32_t seed);
// A uniform whole number 0..n-1; 0 when n < 1.
int32_t Random(int32_t n);
