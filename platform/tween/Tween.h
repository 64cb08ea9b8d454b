#pragma once
// Handle of a running tween. A tween drives a value from where it is when it starts (after its
// delay) to an end value over its duration, on scaled game time unless set to real time. Tweens
// are created by the helpers of Tweens.h, advance in the frame's animation step (from the frame
// after the one that created them), and are gone once they complete or are killed; a handle to a
// finished tween reads inactive and ignores every call. A tween with a target dies silently when
// the target is destroyed.
//
// clang-format off
//   auto t = Tweens::Scale(card.GetTransform(), 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   ...
//   t.Kill();  // no callback; Kill(true) jumps to the end and runs OnComplete first
// clang-format on

#include <functional>
#include <memory>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace platform {

class Object;

// How a tween with several loops starts its next loop.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // backwards, then forwards again
    Incremental,  // from where the last loop ended, adding the same change again
};

namespace detail {
struct TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Running (not yet completed or killed).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // The delay has passed and the tween has begun moving its value.
    bool IsStarted() const;
    // Seconds of one loop, without the delay.
    float Duration() const;
    // Seconds advanced so far, the delay included.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    // The curve's keys between its first and last time give the eased progress.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops -1 runs for ever (also inside a sequence it counts once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real (unscaled) time instead of scaled game time: keeps running while TimeScale is 0.
    Tween& SetRealTime(bool realTime = true);
    // Kill and Complete by target reach it; it dies with the target.
    Tween& SetTarget(const Object* target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is. With complete, it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of every loop) and stops, running OnComplete unless told not to.
    void Complete(bool withCallbacks = true);

    const std::weak_ptr<detail::TweenCore>& Core() const { return core_; }
    bool operator==(const Tween& o) const {
        return !core_.owner_before(o.core_) && !o.core_.owner_before(core_);
    }

protected:
    std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

private:
    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace platform
