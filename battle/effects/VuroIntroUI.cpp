/*
 * Start hides the skeleton and subscribes to the scene transitions; the handler filters by scene
 * name and starts Entrance, a routine that times animation, sound and particles by waiting between
 * them. Skeleton and particle references are looked up when used, and a missing one skips just its
 * own step.
 */
#include "battle/effects/VuroIntroUI.h"

#include "foundation/scene/SceneTransitioner.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void VuroIntroUI::Start() {
    if (platform::SkeletonAnimation* skeleton = m_skeletonUi.Get()) skeleton->SetEnabled(false);
    platform::Ref<VuroIntroUI> self = this;
    // The listener holds the component weakly, so a transition that ends after the component is
    // gone does nothing.
    SceneTransitioner::eventStatic().m_OnTransitionEnd += [self](const std::string& scene) {
        if (VuroIntroUI* intro = self.Get()) intro->OnTransitionEnd(scene);
    };
}

void VuroIntroUI::OnTransitionEnd(const std::string& scene) {
    if (scene != kMainMenuScene) {
        platform::Log::Info(kNotMainMenu, GetGameObject().Name());
        return;
    }
    StartRoutine(Entrance());
}

platform::Routine VuroIntroUI::Entrance() {
    co_await platform::Seconds(m_delay);
    if (platform::SkeletonAnimation* skeleton = m_skeletonUi.Get()) {
        skeleton->SetEnabled(true);
        skeleton->SetAnimation(0, m_animationStart, false);
        // Has to follow SetAnimation, because it advances the animation just set.
        skeleton->Update(m_offsetAnimationStart);
    }
    co_await platform::Seconds(0.2f);
    platform::SoundManager::Instance().Play(m_soundLightningStrike);
    co_await platform::Seconds(0.35f);
    ParticleEffect();
    // Counted from the burst: with the default of 1 the idle loop begins 0.2 + 0.35 + 1 = 1.55
    // seconds after the entrance animation.
    co_await platform::Seconds(m_idleAfter);
    if (platform::SkeletonAnimation* skeleton = m_skeletonUi.Get())
        skeleton->SetAnimation(0, m_animationIdle, true);
}

void VuroIntroUI::ParticleEffect() {
    if (platform::ParticleSystem* rocks = m_effectDatDaBanTungToe.Get()) rocks->Play();
    if (platform::ParticleSystem* lightning = m_effectExplosionLightning.Get()) lightning->Play();
}
