#pragma once
// A root-motion path: the offsets from its start position that an animation state moved an object
// through, sampled evenly over the clip (`length` seconds, `totalPoint` samples in time order), so
// that code can move a body along the path the animation shows. Read by normalised time, 0 at the
// first sample and 1 at the last, linearly between samples; an empty path reads as no offset.
//
// Stored as a JSON resource: {"length": 1.2, "totalPoint": 2, "listPoint": [{"x": 0, "y": 0, "z": 0},
// {"x": 1.5, "y": 0.25, "z": 0}]} ("z" may be left out).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Resources;
}

class AnimationPositionBaked {
public:
    float length = 0;
    int totalPoint = 0;
    std::vector<platform::Vec3> listPoint;

    // The offset at a normalised time (held to the path's ends).
    platform::Vec3 CalculatePosition(float normalizedTime) const;
    // At min(time, 1).
    platform::Vec3 GetPositionAtNormalizedTime(float normalizedTime) const;
    // The same, with x negated when flipX (the path of a mirrored fighter).
    platform::Vec3 GetPositionAtNormalizedTime(float normalizedTime, bool flipX) const;
    // At the fractional part of the time: the path again and again.
    platform::Vec3 GetPositionAtNormalizedTimeRepeat(float normalizedTime) const;

    // A malformed document (not JSON, a field missing or of the wrong kind, a point count that does
    // not match the points) throws std::runtime_error saying what is wrong.
    static AnimationPositionBaked FromJson(std::string_view text);
    // The JSON resource at that path; a missing one throws std::runtime_error naming it, as does a
    // malformed one.
    static AnimationPositionBaked Load(const platform::Resources& resources, const std::string& path);
};
