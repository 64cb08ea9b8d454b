#pragma once
// One animation: a length in seconds, looping or not, events at normalised times (0 the start, 1 the
// end) and curves that drive properties of the animated object or of a child named by its path.
// Curve times are normalised too, so a curve reads the same whatever the clip's length.
//
// Property names: "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z"; any other
// name goes to the object's components that implement Animatable ("alpha", "color.a", ...).

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/tween/AnimationCurve.h"

namespace platform {

struct ClipEvent {
    float normalizedTime = 0;
    AnimationEvent event;
};

struct PropertyCurve {
    std::string path;  // "" the animated object itself, else a child path "Body/Arm"
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    // Throws std::invalid_argument for a length that is not a positive number.
    AnimationClip(std::string name, float lengthSeconds, bool loop);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }

    AnimationClip& AddEvent(float normalizedTime, AnimationEvent event);
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, std::string stringParameter = {},
                            int intParameter = 0, float floatParameter = 0);
    AnimationClip& AddCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<ClipEvent>& Events() const { return events_; }
    const std::vector<PropertyCurve>& Curves() const { return curves_; }

    // Events passed while the normalised play time went from `from` to `to` (from < to): those in
    // (from, to], and one exactly at `from` too when `includeFrom`. A looping clip raises its events
    // once in every loop passed; a clip that does not loop raises each once, up to its end.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<AnimationEvent>& out) const;
    // The point of the clip's own timeline (0..1) shown at a normalised play time: looping clips
    // wrap, others hold their end.
    float ClipTime(double normalizedTime) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<ClipEvent> events_;  // in time order
    std::vector<PropertyCurve> curves_;
};

}  // namespace platform
