#pragma once
// The hero's entrance on the main menu: hidden until the transition into "Main Menu" ends, then,
// after m_delay, it jumps into its entrance animation (m_offsetAnimationStart seconds in), a
// lightning strike sounds, rocks fly and the lightning bursts, and it settles into its idle loop.
// The waits run on game time. In any other scene it logs that and stays hidden.

#include <string>

#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/SoundEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class VuroIntroUI : public platform::Component {
public:
    static constexpr const char* kMainMenuScene = "Main Menu";
    static constexpr const char* kNotMainMenu =
        "<color=red>Không hoạt động vì scene vừa load không phải Main Menu</color>";

    // Editor values.
    platform::Ref<platform::SkeletonAnimation> m_skeletonUi;
    std::string m_animationStart;
    std::string m_animationIdle;
    float m_delay = 0;
    float m_idleAfter = 1;
    float m_offsetAnimationStart = 0.55f;
    platform::SoundEntry m_soundLightningStrike;
    platform::Ref<platform::ParticleSystem> m_effectDatDaBanTungToe;
    platform::Ref<platform::ParticleSystem> m_effectExplosionLightning;

    // Plays both particle effects.
    void ParticleEffect();

    void Start() override;

private:
    void OnTransitionEnd(const std::string& scene);
    platform::Routine Entrance();
};
