/*
 * Holds the timeline of one animation and answers two questions about it: which events a stretch
 * of play time passed, and which point of the clip to show. Play time is counted in passes of the
 * clip, so 2.25 is a quarter into the third pass. AddEvent keeps the events sorted, and
 * CollectEvents relies on that to report them in time order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {
// A huge step (a tiny clip after a long pause) raises the events of this many loops at most.
constexpr double kMaxLoopsOfEvents = 100;
}  // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds), loop_(loop) {
    if (!(std::isfinite(lengthSeconds) && lengthSeconds > 0))
        throw std::invalid_argument("Animation clip \"" + name_ + "\" needs a positive length");
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, AnimationEvent event) {
    if (!std::isfinite(normalizedTime) || normalizedTime < 0 || normalizedTime > 1)
        throw std::invalid_argument("Animation clip \"" + name_ + "\": event \"" + event.functionName +
                                    "\" needs a normalised time from 0 to 1");
    // upper_bound inserts after events of the same time, so those keep the order in which they
    // were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), normalizedTime,
                               [](float t, const ClipEvent& e) { return t < e.normalizedTime; });
    events_.insert(at, ClipEvent{normalizedTime, std::move(event)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName,
                                       std::string stringParameter, int intParameter, float floatParameter) {
    return AddEvent(normalizedTime, AnimationEvent{std::move(functionName), std::move(stringParameter),
                                                   intParameter, floatParameter});
}

AnimationClip& AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    if (property.empty())
        throw std::invalid_argument("Animation clip \"" + name_ + "\": a curve needs a property");
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<AnimationEvent>& out) const {
    if (events_.empty() || to < from || (to == from && !includeFrom)) return;
    if (!loop_) {
        for (const auto& e : events_) {
            double t = e.normalizedTime;
            if ((t > from || (includeFrom && t == from)) && t <= to) out.push_back(e.event);
        }
        return;
    }
    // Only the newest stretch is kept: a step from 0 to 250 becomes 150 to 250, with an event
    // exactly at the cut included.
    if (to - from > kMaxLoopsOfEvents) {
        from = to - kMaxLoopsOfEvents;
        includeFrom = true;
    }
    // Tries each event in each pass touched. An event at 0.25 with a step from 0.9 to 2.3 gives
    // 0.25, 1.25 and 2.25; the last two lie in the range.
    for (double k = std::floor(from); k <= std::floor(to); k += 1) {
        for (const auto& e : events_) {
            double t = k + e.normalizedTime;
            if ((t > from || (includeFrom && t == from)) && t <= to) out.push_back(e.event);
        }
    }
}

float AnimationClip::ClipTime(double normalizedTime) const {
    // Times before the start hold the first frame, for looping clips too.
    if (normalizedTime <= 0) return 0.0f;
    if (!loop_) return normalizedTime >= 1 ? 1.0f : static_cast<float>(normalizedTime);
    return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

}  // namespace platform
