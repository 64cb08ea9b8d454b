#pragma once
// The shared definition of a skeleton, built in code by the template that uses it: its parts (the
// separately drawable pieces, in drawing order, laid out relative to the skeleton's object) and its
// animations (a duration in seconds and events at normalised times).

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
    SkeletonPart& AddPart(SkeletonPart part);
    // A clip of that name is replaced.
    SkeletonClip& AddAnimation(std::string name, float duration);

    const std::vector<SkeletonPart>& Parts() const { return parts_; }
    const SkeletonClip* FindAnimation(std::string_view name) const;

private:
    std::vector<SkeletonPart> parts_;
    std::vector<std::unique_ptr<SkeletonClip>> clips_;
};

}  // namespace platform
