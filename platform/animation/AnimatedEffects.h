#pragma once
// Advances the skeletons, afterimage trails and particle systems of one world (a world service) in
// the frame's animation step, each enabled one on an active object, on scaled or real time as it
// asks, and collects what they draw.

#include <vector>

#include "platform/animation/SpriteQuad.h"
#include "platform/core/Object.h"

namespace platform {

class ParticleSystem;
class SkeletonAfterimage;
class SkeletonAnimation;
class SkeletonPartRenderer;
class World;

class AnimatedEffects {
public:
    explicit AnimatedEffects(World& world);
    ~AnimatedEffects();
    AnimatedEffects(const AnimatedEffects&) = delete;
    AnimatedEffects& operator=(const AnimatedEffects&) = delete;

    void Register(SkeletonAnimation& skeleton);
    void Register(SkeletonAfterimage& trail);
    void Register(ParticleSystem& particles);

private:
    void Advance();

    World& world_;
    int systemId_;
    std::vector<Ref<SkeletonAnimation>> skeletons_;
    std::vector<Ref<SkeletonAfterimage>> trails_;
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace platform
