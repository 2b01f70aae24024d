#pragma once

// Where the question order gets its randomness, so tests can feed exact values.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A uniformly distributed value in [0, 1).
    virtual float next() = 0;
};
