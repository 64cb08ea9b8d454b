#pragma once
// Bursts a dead fighter's skeletal drawing into its parts: the render separator (off from the start)
// is switched on, and every part it draws is taken out of the fighter (kept where it is), given a
// body of its own with m_gravityScale, thrown by a random impulse of up to m_explosionForce plus
// m_upForce upwards, and destroyed m_destroyPartAfter seconds later, so the parts outlive the
// fighter's own destruction.

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/core/Component.h"

class ExplosionSkeletonParts : public platform::Component {
public:
    platform::Ref<platform::SkeletonRenderSeparator> m_renderSeparator;
    float m_explosionForce = 0;
    float m_upForce = 0;
    float m_destroyPartAfter = 5;
    float m_gravityScale = 1;

    void Start() override;
    void Explosive();
};
