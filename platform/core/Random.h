#pragma once
// Seedable game randomness, one stream per world. (Passwords use the system's CSPRNG instead.)

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0x7468'6f72'6e76'616cull) { Seed(seed); }
    void Seed(uint64_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    uint64_t CurrentSeed() const { return seed_; }

    // Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Float in [min, max] (both ends possible, as the engine's float range).
    float Range(float min, float max);
    // Float in [min, max): the draw of weighted tables.
    float RangeExclusive(float min, float max);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    bool Chance(float probability01) { return RangeExclusive(0.0f, 1.0f) < probability01; }
    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }
    // A point spread evenly over the disc of radius 1.
    Vec2 InsideUnitCircle();
    // A point of the circle of radius 1, in an even direction.
    Vec2 OnUnitCircle();

private:
    std::mt19937_64 engine_;
    uint64_t seed_ = 0;
};

}  // namespace platform
