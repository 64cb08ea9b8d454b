#pragma once
// The shared definition of a skeleton, built in code by the template that uses it: its parts (the
// separately drawable pieces, in drawing order, laid out relative to the skeleton's object) and its
// animations (a duration in seconds and events at normalised times). A part may hang from an earlier
// part (its parent), whose pose then carries it along; see SkeletonPose.h for posing parts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Math.h"

namespace platform {

struct SkeletonPart {
    std::string name;
    std::string sprite;
    Vec2 position;       // centre, in the skeleton object's local space
    float rotation = 0;  // degrees
    Vec2 size{1, 1};
    Color color = Color::White();
    // The point the part turns and scales about when posed, from its centre in the skeleton's axes
    // (a shoulder for an arm: {0, half the arm's length}).
    Vec2 pivot{};
    // The name of an earlier part whose pose moves and turns this one with it; empty: none.
    std::string parent{};
};

struct SkeletonEvent {
    float normalizedTime = 0;
    AnimationEvent event;
};

class SkeletonClip {
public:
    SkeletonClip(std::string name, float duration)
        : name_(std::move(name)), duration_(duration > 0 ? duration : 0) {}

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    const std::vector<SkeletonEvent>& Events() const { return events_; }

    SkeletonClip& AddEvent(float normalizedTime, AnimationEvent event);
    SkeletonClip& AddEvent(float normalizedTime, std::string functionName, std::string stringParameter = {},
                           int intParameter = 0, float floatParameter = 0);

private:
    std::string name_;
    float duration_;
    std::vector<SkeletonEvent> events_;  // in time order
};

class SkeletonData {
public:
    // Throws std::invalid_argument when the part names a parent that is not an earlier part.
    SkeletonPart& AddPart(SkeletonPart part);
    // A clip of that name is replaced.
    SkeletonClip& AddAnimation(std::string name, float duration);

    const std::vector<SkeletonPart>& Parts() const { return parts_; }
    // The index of the part of that name, -1 when there is none.
    int FindPart(std::string_view name) const;
    // The index of the part's parent, -1 for a part that hangs from none.
    int ParentIndex(int part) const;
    const SkeletonClip* FindAnimation(std::string_view name) const;

private:
    std::vector<SkeletonPart> parts_;
    std::vector<int> parents_;  // per part
    std::vector<std::unique_ptr<SkeletonClip>> clips_;
};

}  // namespace platform
