#pragma once
// Footsteps of the hero: while its animator's first layer plays m_animationStateToCheck, each foot
// that comes down on the ground (a ground collider within m_radiusCheck of it, where it was in the
// air the frame before) plays m_soundFootStep once. Outside that state the feet keep what they last
// knew, so landing into a run does not sound a step for a foot already down.

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/SoundEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class FootStepSFX : public platform::Component {
public:
    // Editor values.
    float m_radiusCheck = 0.1f;
    uint32_t m_groundLayer = 0;
    platform::Ref<platform::Animator> m_animator;
    std::string m_animationStateToCheck = "Run";
    platform::SoundEntry m_soundFootStep;
    std::vector<platform::Ref<platform::Transform>> m_listFootPoint;

    void Awake() override;
    void Update() override;

private:
    std::vector<bool> m_listOnGroundPreFrame;
};
