/*
 * Advances the world's registered animators once a frame in the Animate phase, skipping those that
 * are disabled or have no controller.
 */
#include "platform/animation/AnimatorSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace platform {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    systemId_ = world_.AddSystem(
        FramePhase::Animate, [this] { Update(); }, 0);
}

AnimatorSystem::~AnimatorSystem() {
    world_.RemoveSystem(systemId_);
}

void AnimatorSystem::Register(Animator* animator) {
    animators_.emplace_back(animator);
}

void AnimatorSystem::Update() {
    const float scaled = world_.GetTime().DeltaTime();
    const float unscaled = world_.GetTime().UnscaledDeltaTime();
    // Read once, so an animator registered by a callback in this loop waits for the next frame.
    const size_t count = animators_.size();
    bool dead = false;
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].Get();
        if (!a) {
            dead = true;
            continue;
        }
        if (!a->IsActiveAndEnabled() || !a->Controller()) continue;
        float dt = a->GetUpdateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : scaled;
        world_.Guarded(*a, "Animator", [&] { a->Update(dt); });
    }
    // Dead entries are dropped only after the loop, so no index shifts while it runs.
    if (dead) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace platform
