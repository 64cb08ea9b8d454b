/*
 * Keeps a world's tweens in one list and moves them once per frame from a system registered in the
 * animation phase. Add stamps a core with the current frame and appends it; Update advances the
 * cores that stand on their own, then drops those that ended or joined a sequence. Kill, Complete
 * and KillAll only change cores, never the list, so a tween's callback may call them while Update
 * is looping.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/tween/TweenCore.h"

namespace platform {

// Animators advance first in the animation step (order 0), tweens after them.
static constexpr int kTweenSystemOrder = 10;

TweenSystem::TweenSystem(World& world) : world_(world) {
    systemId_ = world_.AddSystem(
        FramePhase::Animate, [this] { Update(); }, kTweenSystemOrder);
}

TweenSystem::~TweenSystem() {
    // The registered callback captures this, so it must be gone before the object is.
    world_.RemoveSystem(systemId_);
    for (auto& t : tweens_) t->killed = true;
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
    core->system = this;
    core->bornFrame = world_.GetTime().FrameCount();
    // Made before the move below, which leaves core null.
    Tween handle{core};
    tweens_.push_back(std::move(core));
    return handle;
}

Sequence TweenSystem::NewSequence() {
    auto core = std::make_shared<detail::TweenCore>();
    core->sequence = std::make_unique<detail::SequenceData>();
    // With the default ease the timeline would run unevenly and its items would miss their start
    // times.
    core->ease = Ease::Linear;
    core->apply = detail::ApplySequence;
    return Sequence{Add(std::move(core)).Core()};
}

void TweenSystem::Update() {
    const GameTime& time = world_.GetTime();
    const int64_t frame = time.FrameCount();
    const double scaled = time.DeltaTime();
    const double unscaled = time.UnscaledDeltaTime();
    // Tweens added meanwhile wait for the next frame (they were born in this one).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may add a tween, and the growing vector would move
        // its elements.
        std::shared_ptr<detail::TweenCore> core = tweens_[i];
        if (!core->Active() || core->parent || core->bornFrame >= frame) continue;
        core->elapsed += core->realTime ? unscaled : scaled;
        detail::GotoTime(*core, core->elapsed, true);
        if (core->finished) core->killed = true;
    }
    std::erase_if(tweens_,
                  [](const std::shared_ptr<detail::TweenCore>& c) { return !c->Active() || c->parent; });
}

template <class F>
int TweenSystem::ForTarget(const Object& target, F&& f) {
    // Snapshot: completing one tween may start or kill others.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    for (auto& c : tweens_)
        if (c->target == &target && c->Stoppable() && !c->parent && !c->TargetGone()) hits.push_back(c);
    // Completing an earlier hit may have ended this one, so each is checked again just before its
    // turn.
    for (auto& c : hits)
        if (c->Stoppable()) f(*c);
    return static_cast<int>(hits.size());
}

int TweenSystem::Kill(const Object& target, bool complete) {
    return ForTarget(target, [complete](detail::TweenCore& c) {
        if (complete) detail::CompleteCore(c, true);
        c.killed = true;
    });
}

int TweenSystem::Complete(const Object& target, bool withCallbacks) {
    return ForTarget(target, [withCallbacks](detail::TweenCore& c) {
        detail::CompleteCore(c, withCallbacks);
        c.killed = true;
    });
}

bool TweenSystem::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& c) {
        return c->target == &target && c->Active() && !c->parent && !c->TargetGone();
    });
}

void TweenSystem::KillAll(bool complete) {
    // Completion callbacks may add tweens; those are not in this copy and live on.
    auto all = tweens_;
    for (auto& c : all) {
        if (!c->Stoppable() || c->parent) continue;
        // A tween whose target is gone is killed without writing its end value.
        if (complete && !c->TargetGone()) detail::CompleteCore(*c, true);
        c->killed = true;
    }
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) {
        return c->Active() && !c->parent && !c->TargetGone();
    }));
}

}  // namespace platform
