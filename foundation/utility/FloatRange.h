#pragma once
// A range of floats, both ends included.

namespace platform {
class Random;
}

struct FloatRange {
    float min = 0;
    float max = 1;

    FloatRange() = default;
    FloatRange(float min_, float max_) : min(min_), max(max_) {}

    // Uniform in [min, max] from the world's randomness.
    float Random() const;
    bool InRangeEqualBoth(float value) const { return min <= value && value <= max; }
};
