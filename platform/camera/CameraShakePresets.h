#pragma once
// Named camera shake presets of one world (a world service), with the game's defaults: the shake
// "Shake Light" (a short light jolt for critical hits) and the constant shake "EarthquakeSoft"
// (the rumble of doors and the bat's sound waves). Content can register more or replace them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct ShakePreset {
    std::string name;
    Vec2 strength{0.3f, 0.3f};  // world units at the start, fading to nothing
    float duration = 0.3f;      // seconds
    int vibrato = 10;           // shakes over the duration
    float randomness = 0.5f;    // 0: each shake straight back the other way, 1: any direction
};

struct ConstantShakePreset {
    std::string name;
    Vec2 intensity{0.1f, 0.1f};  // world units
    float frequency = 12;        // new directions per second
};

class CameraShakePresets {
public:
    CameraShakePresets();

    void Register(ShakePreset preset);
    void Register(ConstantShakePreset preset);
    const ShakePreset* FindShake(std::string_view name) const;
    const ConstantShakePreset* FindConstant(std::string_view name) const;

private:
    std::vector<ShakePreset> shakes_;
    std::vector<ConstantShakePreset> constants_;
};

}  // namespace platform
