#pragma once
// Posing a skeleton's parts from an animator state. Every SkeletonAnimation keeps one pose per part
// (moved, turned and scaled about the part's pivot, faded); it draws, trails and separates its parts
// as posed, and a part hanging from a parent follows the parent's move and turn. An animator clip
// poses the parts through the skeleton's animatable properties (SkeletonPoseProperty), and
// AddSkeletonPose writes those curves for a list of pose keys: it keys every part of the skeleton at
// every key (a part a key does not name stands at rest), so a state shows the whole figure whatever
// the state before it posed, and the animator's blends between states blend the poses.
//
// clang-format off
//   auto skeleton = std::make_shared<SkeletonData>();
//   skeleton->AddPart({"body", "hero body", {0, 1}, 0, {0.6f, 1}});
//   skeleton->AddPart({"arm", "hero arm", {0.3f, 1}, 0, {0.15f, 0.6f}, Color::White(), {0, 0.3f}, "body"});
//   auto& swing = controller->AddState("Attack", 0.4f, false);
//   AddSkeletonPose(*swing.clip, *skeleton,
//                   {{0, {{"arm", {.rotation = 60}}}}, {1, {{"arm", {.rotation = -90}}}}},
//                   "Skeleton");  // the child object that carries the SkeletonAnimation
// clang-format on

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class AnimationClip;
class SkeletonData;

struct SkeletonPartPose {
    Vec2 offset{};       // moved from its rest place, in skeleton units
    float rotation = 0;  // degrees, counter-clockwise about the part's pivot
    Vec2 scale{1, 1};    // along the part's own axes, about its pivot
    float alpha = 1;     // times the part's own alpha
};

enum class SkeletonPoseChannel { OffsetX, OffsetY, Rotation, ScaleX, ScaleY, Alpha };

// The animatable property of a SkeletonAnimation that drives one channel of one part's pose.
std::string SkeletonPoseProperty(std::string_view part, SkeletonPoseChannel channel);

struct SkeletonPoseKey {
    float time = 0;  // normalised clip time, 0 to 1
    std::map<std::string, SkeletonPartPose> parts;
};

// Adds to the clip, for the SkeletonAnimation on the object at `path` ("" the animated object), one
// curve per pose channel of every part of the skeleton, through the keys (eased in and out at each).
// Throws std::invalid_argument for a key naming a part the skeleton does not have, or no keys.
void AddSkeletonPose(AnimationClip& clip, const SkeletonData& skeleton,
                     const std::vector<SkeletonPoseKey>& keys, const std::string& path = "");

}  // namespace platform
