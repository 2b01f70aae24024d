#pragma once

#include "RandomSource.h"

#include <random>

// The program's generator: reseeded from the clock whenever asked.
class ClockRandom : public RandomSource
{
public:
    void reseed() override;
    float next() override;

private:
    std::mt19937 engine;
};
