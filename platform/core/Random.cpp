#include "platform/core/Random.h"

namespace platform {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do v = engine_();
    while (v >= limit);
    return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Random::Range(float min, float max) {
    double u = static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1);  // [0, 1]
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

float Random::RangeExclusive(float min, float max) {
    double u = static_cast<double>(engine_() >> 11) / static_cast<double>(1ull << 53);  // [0, 1)
    float r = static_cast<float>(min + (static_cast<double>(max) - min) * u);
    return r >= max && max > min ? std::nextafter(max, min) : r;
}

Vec2 Random::OnUnitCircle() {
    float angle = RangeExclusive(0.0f, 2 * Mathf::PI);
    return {std::cos(angle), std::sin(angle)};
}

Vec2 Random::InsideUnitCircle() {
    // The square root of the radius keeps the density even: a plain radius would crowd the centre.
    Vec2 direction = OnUnitCircle();
    return direction * std::sqrt(RangeExclusive(0.0f, 1.0f));
}

}  // namespace platform
