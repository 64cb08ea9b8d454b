/*
 * Builds and reads a curve from keys held in strictly rising time order. The constructor and the
 * factory functions go through AddKey, which keeps that order and rejects values that would break
 * it; Evaluate depends on it for its binary search and for a segment length above zero.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times give slope 0 instead of a division by zero; AddKey then replaces the first key
    // with the second, leaving one key with v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
        throw std::invalid_argument("AnimationCurve: a key needs a finite time and value");
    // Infinite slopes are let through, as Evaluate reads them as steps.
    if (std::isnan(key.inTangent) || std::isnan(key.outTangent))
        throw std::invalid_argument("AnimationCurve: a key's slopes must be numbers");
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
        return static_cast<int>(it - keys_.begin());
    }
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) throw std::out_of_range("AnimationCurve: no key at that index");
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns leave a time strictly inside the curve, so hi and the key before it both
    // exist.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float span = b.time - a.time;
    // Checked before the blend, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. Linear from (0,
    // 0) to (2, 4) read at 1: s is 0.5, the terms are 0, 0.5, 2 and -0.5, and the result is 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
