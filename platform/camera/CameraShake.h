#pragma once
// Shakes of a camera: a shake by preset (strength, duration, number of shakes) that fades out by
// itself, and constant shakes that go on until they are stopped over a given time. Presets are
// found by name in the world's CameraShakePresets. The CameraController2D on the same object adds
// the offset to the view position; the shakes advance on scaled game time with it.

#include <string_view>
#include <vector>

#include "platform/camera/CameraShakePresets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace platform {

class CameraShake : public Component {
public:
    // False (with a warning, once per name) for an unknown preset.
    bool Shake(std::string_view preset);
    void Shake(const ShakePreset& preset);
    bool ConstantShake(std::string_view preset);
    void ConstantShake(const ConstantShakePreset& preset);
    // Every constant shake fades to nothing over the duration (at once for 0).
    void StopConstantShaking(float duration = 0.3f);
    // Ends every shake at once.
    void StopShaking();
    bool IsShaking() const { return !shakes_.empty() || !constants_.empty(); }

    // Advances the shakes by dt seconds and returns the offset of the view.
    Vec2 Advance(float dt);
    Vec2 Offset() const { return offset_; }

    void Awake() override;

private:
    // A wandering point: moves from one random point to the next every `interval` seconds.
    struct Wobble {
        Vec2 from, to;
        float phase = 0;  // 0..1 through the current interval
        float angle = 0;  // direction of the last point, in radians
    };
    struct Running {
        ShakePreset preset;
        float elapsed = 0;
        Wobble wobble;
    };
    struct Constant {
        ConstantShakePreset preset;
        Wobble wobble;
        float fade = 1;       // 1 at full strength
        float fadeSpeed = 0;  // per second while stopping
    };

    Vec2 Step(Wobble& w, float dt, float interval, Vec2 amplitude, float randomness);
    void Warn(std::string_view preset);

    std::vector<Running> shakes_;
    std::vector<Constant> constants_;
    Vec2 offset_{};
    Random random_;
    std::vector<std::string> warned_;
};

}  // namespace platform
