/*
 * Compares each foot's ground contact with the one stored at the last checked frame and sounds a
 * step on the change from air to ground. The stored flags run parallel to the list of feet.
 */
#include "battle/effects/FootStepSFX.h"

#include "platform/audio/SoundManager.h"
#include "platform/physics/Physics2D.h"

void FootStepSFX::Awake() {
    m_listOnGroundPreFrame.assign(m_listFootPoint.size(), false);
}

void FootStepSFX::Update() {
    platform::Animator* animator = m_animator.Get();
    if (!animator || !animator->GetCurrentAnimatorStateInfo(0).IsName(m_animationStateToCheck)) return;
    // Feet given after the start count as in the air until they are seen.
    if (m_listOnGroundPreFrame.size() < m_listFootPoint.size())
        m_listOnGroundPreFrame.resize(m_listFootPoint.size());
    for (size_t i = 0; i < m_listFootPoint.size(); ++i) {
        platform::Transform* foot = m_listFootPoint[i].Get();
        if (!foot) continue;
        const platform::Vec3 at = foot->Position();
        const bool touching =
            platform::Physics2D::OverlapCircle({at.x, at.y}, m_radiusCheck, m_groundLayer) != nullptr;
        // Contacts of air, ground, ground, air, ground over five checked frames sound at the
        // second and the fifth.
        if (touching && !m_listOnGroundPreFrame[i]) platform::SoundManager::Instance().Play(m_soundFootStep);
        m_listOnGroundPreFrame[i] = touching;
    }
}
