/*
 * Places this object at a target's position each physics step, clamped to the camera's view.
 * StartFollow must find the main camera first, since FixedUpdate does nothing without both camera
 * and target.
 */
#include "foundation/ui/widgets/FollowLimitInScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace UI {

using platform::Vec3;

void FollowLimitInScreen::StartFollow(platform::GameObject* target) {
    m_target = target;
    StartFollow();
}

void FollowLimitInScreen::StartFollow() {
    m_camera = platform::Camera::Main(GetWorld());
    if (platform::Camera* camera = m_camera.Get()) {
        // Distance from the camera to the plane z 0: a camera at z -10 gives 10. It is taken once,
        // so a later change of the camera's z needs another StartFollow.
        float depth = -camera->GetTransform().Position().z;
        m_screenPointUp = {0, 1, depth};
        m_screenPointBottom = {0, 0, depth};
        m_screenPointLeft = {0, 0, depth};
        m_screenPointRight = {1, 0, depth};
    }
    m_follow = true;
}

void FollowLimitInScreen::FixedUpdate() {
    if (!m_follow) return;
    platform::GameObject* target = m_target.Get();
    platform::Camera* camera = m_camera.Get();
    if (!target || !camera) return;
    Vec3 p = target->GetTransform().Position();
    platform::Vec2 size{0, 0};
    if (platform::RectTransform* bound = m_bodyBound.Get()) {
        // Scale brings the size into world units; abs keeps a mirrored marker's size positive.
        Vec3 scale = bound->LossyScale();
        size = {bound->Size().x * std::abs(scale.x), bound->Size().y * std::abs(scale.y)};
    }
    const float top = camera->ViewportToWorldPoint(m_screenPointUp).y;
    const float bottom = camera->ViewportToWorldPoint(m_screenPointBottom).y;
    const float left = camera->ViewportToWorldPoint(m_screenPointLeft).x;
    const float right = camera->ViewportToWorldPoint(m_screenPointRight).x;
    // With top at 5 and a marker 2 high, a target at y 7 puts the marker at 4.
    const float y = p.y > top - size.y / 2 ? top - size.y / 2 : std::max(p.y, bottom + size.y / 2);
    const float x = p.x < left + size.x / 2 ? left + size.x / 2 : std::min(p.x, right - size.x / 2);
    GetTransform().SetPosition({x, y, 0});
}

}  // namespace UI
