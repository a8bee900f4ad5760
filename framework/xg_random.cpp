/*
 * Draws numbers from one Mersenne Twister, created on first use with the standard default seed
 * until Randomize reseeds it.
 */
#include "xg_random.h"

#include <random>

namespace
{
std::mt19937& Generator()
{
    static std::mt19937 generator(5489u);
    return generator;
}
} // namespace

void Randomize(uint32_t seed)
{
    Generator().seed(seed);
}

int32_t Random(int32_t n)
{
    if (n < 1)
        return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
}
