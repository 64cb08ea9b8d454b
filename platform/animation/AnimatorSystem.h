#pragma once
// The animators of one world (a world service): advances each enabled animator on an active object
// in the frame's animation step, before the tweens, on scaled or real time as it asks.

#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Animator;
class World;

class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Register(Animator* animator);
    int Count() const { return static_cast<int>(animators_.size()); }

private:
    void Update();

    World& world_;
    int systemId_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
