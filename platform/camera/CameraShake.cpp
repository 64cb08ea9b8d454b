/*
 * Turns presets into running wobbles and sums them into one view offset. Starting a shake only
 * appends a copied preset with a random start angle; Advance then ages each entry, has Step move
 * its wobble, drops finished entries and stores the sum for Offset. Shakes stack, so starting the
 * same preset twice adds two independent motions.
 */
#include "platform/camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {
// A frame longer than this many shake intervals skips the points in between.
constexpr int kMaxPointsPerStep = 8;
}  // namespace

void CameraShake::Awake() {
    // Its own stream: shaking the camera must not change the game's random draws.
    random_.Seed(0x5348414bull ^ InstanceId());
}

bool CameraShake::Shake(std::string_view preset) {
    // True means that the name was found; the overload below may still drop a preset without a
    // duration or shakes.
    if (const ShakePreset* p = GetWorld().Service<CameraShakePresets>().FindShake(preset)) {
        Shake(*p);
        return true;
    }
    Warn(preset);
    return false;
}

void CameraShake::Shake(const ShakePreset& preset) {
    // Advance divides by both values, so neither may be zero. The negated test also turns away a
    // NaN duration.
    if (!(preset.duration > 0) || preset.vibrato <= 0) return;
    Running r;
    r.preset = preset;
    r.wobble.angle = random_.Range(0.0f, 2 * Mathf::PI);
    shakes_.push_back(r);
}

bool CameraShake::ConstantShake(std::string_view preset) {
    if (const ConstantShakePreset* p = GetWorld().Service<CameraShakePresets>().FindConstant(preset)) {
        ConstantShake(*p);
        return true;
    }
    Warn(preset);
    return false;
}

void CameraShake::ConstantShake(const ConstantShakePreset& preset) {
    if (!(preset.frequency > 0)) return;
    Constant c;
    c.preset = preset;
    c.wobble.angle = random_.Range(0.0f, 2 * Mathf::PI);
    constants_.push_back(c);
}

void CameraShake::StopConstantShaking(float duration) {
    if (!(duration > 0)) {
        constants_.clear();
        return;
    }
    // At full strength a 0.3 s stop gives a speed of about 3.33 per second. The larger speed wins,
    // so a second, slower stop cannot stretch a fade already under way.
    for (auto& c : constants_) c.fadeSpeed = std::max(c.fadeSpeed, c.fade / duration);
}

void CameraShake::StopShaking() {
    shakes_.clear();
    constants_.clear();
    // Advance returns the stored offset while dt is 0, so a stale one would keep the view
    // displaced during a pause.
    offset_ = {};
}

void CameraShake::Warn(std::string_view preset) {
    std::string name(preset);
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.push_back(name);
    Log::Warning("No camera shake preset named '" + name + "'", GetGameObject().Name());
}

Vec2 CameraShake::Step(Wobble& w, float dt, float interval, Vec2 amplitude, float randomness) {
    interval = std::max(interval, 1e-3f);
    // "Shake Light" has an interval of 0.25 / 8 = 0.03125 s; a 1/60 s frame adds 0.53, so the
    // second frame reaches 1.07, picks a point and carries 0.07 over.
    w.phase += dt / interval;
    int points = 0;
    while (w.phase >= 1) {
        w.phase -= 1;
        // The new stretch starts where the last one ended, which keeps the path unbroken. The
        // amplitude counts only when a point is picked, so a fade shows from the next point on.
        w.from = w.to;
        // Each point swings back across the centre, more or less straight as the randomness says.
        w.angle += Mathf::PI + random_.Range(-1.0f, 1.0f) * Mathf::Clamp01(randomness) * Mathf::PI;
        float reach = random_.Range(0.6f, 1.0f);
        w.to = {std::cos(w.angle) * amplitude.x * reach, std::sin(w.angle) * amplitude.y * reach};
        if (++points >= kMaxPointsPerStep) {
            w.phase = 0;
            break;
        }
    }
    return w.from + (w.to - w.from) * w.phase;
}

Vec2 CameraShake::Advance(float dt) {
    if (!(dt > 0)) return offset_;
    Vec2 total{};
    for (auto& s : shakes_) {
        s.elapsed += dt;
        float left = 1.0f - s.elapsed / s.preset.duration;
        if (left <= 0) continue;
        float interval = s.preset.duration / static_cast<float>(s.preset.vibrato);
        total += Step(s.wobble, dt, interval, s.preset.strength * left, s.preset.randomness);
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(shakes_, [](const Running& s) { return s.elapsed >= s.preset.duration; });
    for (auto& c : constants_) {
        if (c.fadeSpeed > 0) c.fade -= c.fadeSpeed * dt;
        if (c.fade <= 0) continue;
        total += Step(c.wobble, dt, 1.0f / c.preset.frequency, c.preset.intensity * c.fade, 1.0f) * 1.0f;
    }
    std::erase_if(constants_, [](const Constant& c) { return c.fade <= 0; });
    offset_ = total;
    return offset_;
}

}  // namespace platform
