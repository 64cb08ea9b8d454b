/*
 * Carries out the handle's calls on a core it holds weakly: each call locks the core first, and
 * when that fails setters do nothing and readers return false or 0. Settings go straight into the
 * core, while Kill and Complete leave the jump to the end to CompleteCore and then mark the core
 * killed.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenCore.h"

namespace platform {

bool Tween::IsActive() const {
    auto c = Lock();
    return c && c->Active() && !c->TargetGone();
}

bool Tween::IsStarted() const {
    auto c = Lock();
    return c && c->started;
}

float Tween::Duration() const {
    auto c = Lock();
    return c ? c->duration : 0.0f;
}

float Tween::Elapsed() const {
    auto c = Lock();
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Lock()) {
        c->ease = ease;
        // EasedProgress prefers a curve, so an old one would hide the new ease.
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (auto c = Lock()) {
        // An empty curve evaluates to 0 throughout and would hold the tween at its start. Other
        // curves are copied, so later edits to the caller's curve do not reach the tween.
        if (curve.Length() == 0)
            Log::Warning("A tween was given an ease curve without keys; it keeps its ease", c->Describe());
        else
            c->curve = std::make_shared<AnimationCurve>(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Lock()) {
        if (c->started || c->parent)
            Log::Warning("A tween's delay is fixed once it has started or joined a sequence", c->Describe());
        else
            c->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Lock()) {
        if (c->started || c->parent) {
            Log::Warning("A tween's loops are fixed once it has started or joined a sequence", c->Describe());
        } else {
            // -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
            c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto c = Lock()) c->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto c = Lock()) {
        c->target = target;
        // Kept beside the pointer so that its alive flag can be read before the target is touched,
        // as Describe does.
        c->targetLife = target ? target->LifeHandle() : nullptr;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = Lock()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto c = Lock()) c->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Lock();
    if (!c || !c->Stoppable()) return;
    // Must come before killed is set, because GotoTime does nothing on a killed core.
    if (complete && !c->TargetGone()) detail::CompleteCore(*c, true);
    c->killed = true;
}

void Tween::Complete(bool withCallbacks) {
    auto c = Lock();
    if (!c || !c->Stoppable()) return;
    if (!c->TargetGone()) detail::CompleteCore(*c, withCallbacks);
    c->killed = true;
}

}  // namespace platform
