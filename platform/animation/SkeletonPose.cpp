/*
 * Turns a list of pose keys into animation curves, one for each part and channel. AddSkeletonPose
 * first checks the keys, then walks the skeleton's parts, reads each value through ChannelValue
 * and names each curve through SkeletonPoseProperty, so that the curve drives that channel of a
 * SkeletonAnimation.
 */
#include "platform/animation/SkeletonPose.h"

#include <stdexcept>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/SkeletonData.h"

namespace platform {

namespace {

// A channel missing from this list would get no curve, so a new enum value needs an entry here and
// a case in both switches below.
constexpr SkeletonPoseChannel kChannels[] = {SkeletonPoseChannel::OffsetX,  SkeletonPoseChannel::OffsetY,
                                             SkeletonPoseChannel::Rotation, SkeletonPoseChannel::ScaleX,
                                             SkeletonPoseChannel::ScaleY,   SkeletonPoseChannel::Alpha};

const char* ChannelName(SkeletonPoseChannel channel) {
    switch (channel) {
        case SkeletonPoseChannel::OffsetX:
            return "x";
        case SkeletonPoseChannel::OffsetY:
            return "y";
        case SkeletonPoseChannel::Rotation:
            return "rotation";
        case SkeletonPoseChannel::ScaleX:
            return "scale.x";
        case SkeletonPoseChannel::ScaleY:
            return "scale.y";
        case SkeletonPoseChannel::Alpha:
            return "alpha";
    }
    return "";
}

float ChannelValue(const SkeletonPartPose& pose, SkeletonPoseChannel channel) {
    switch (channel) {
        case SkeletonPoseChannel::OffsetX:
            return pose.offset.x;
        case SkeletonPoseChannel::OffsetY:
            return pose.offset.y;
        case SkeletonPoseChannel::Rotation:
            return pose.rotation;
        case SkeletonPoseChannel::ScaleX:
            return pose.scale.x;
        case SkeletonPoseChannel::ScaleY:
            return pose.scale.y;
        case SkeletonPoseChannel::Alpha:
            return pose.alpha;
    }
    return 0;
}

}  // namespace

// The part "arm" with ScaleX gives "pose:arm:scale.x".
std::string SkeletonPoseProperty(std::string_view part, SkeletonPoseChannel channel) {
    return "pose:" + std::string(part) + ":" + ChannelName(channel);
}

void AddSkeletonPose(AnimationClip& clip, const SkeletonData& skeleton,
                     const std::vector<SkeletonPoseKey>& keys, const std::string& path) {
    if (keys.empty())
        throw std::invalid_argument("A skeleton pose of clip '" + clip.Name() + "' has no keys");
    // All names are checked before the first curve is added, so a throw from here leaves the clip
    // as it was.
    for (const SkeletonPoseKey& key : keys)
        for (const auto& [name, pose] : key.parts)
            if (skeleton.FindPart(name) < 0)
                throw std::invalid_argument("Clip '" + clip.Name() + "' poses the part '" + name +
                                            "', which the skeleton does not have");
    const SkeletonPartPose rest;
    for (const SkeletonPart& part : skeleton.Parts()) {
        for (SkeletonPoseChannel channel : kChannels) {
            AnimationCurve curve;
            for (const SkeletonPoseKey& key : keys) {
                auto it = key.parts.find(part.name);
                // A part the key leaves out gets the rest value: 0 for offsets and rotation, 1 for
                // scale and alpha. With keys at 0 and 1 that turn only the arm, to 60 and -90, the
                // arm's rotation curve gets 60 and -90 and the body's gets 0 and 0.
                curve.AddKey(Mathf::Clamp01(key.time),
                             ChannelValue(it == key.parts.end() ? rest : it->second, channel));
            }
            clip.AddCurve(path, SkeletonPoseProperty(part.name, channel), std::move(curve));
        }
    }
}

}  // namespace platform
