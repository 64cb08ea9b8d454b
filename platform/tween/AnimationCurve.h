#pragma once
// A keyframed curve: cubic Hermite segments between keys, each key with its own incoming and
// outgoing slope. Times before the first key read the first value, times after the last key the
// last value. An infinite slope on either side of a segment holds the segment's first value (a step).

#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; throws std::invalid_argument for a non-finite time or value.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, S-shaped in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts the key in time order and returns its index; a key at an existing time replaces it.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
