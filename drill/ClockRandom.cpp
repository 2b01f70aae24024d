#include "ClockRandom.h"

#include <chrono>

void ClockRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    engine.seed(seed);
}

float ClockRandom::next()
{
    // 24 random bits over 2^24: every value is exact in a float and below 1,
    // which a float distribution that rounds cannot promise.
    return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
}
