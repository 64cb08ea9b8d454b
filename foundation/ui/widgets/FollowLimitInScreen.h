#pragma once
// A marker that follows a target's position in the world, kept wholly inside the main camera's view
// (half its size in from each edge), at z 0. It moves every physics step while following.

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace UI {

class FollowLimitInScreen : public platform::Component {
public:
    // Editor values.
    platform::Ref<platform::GameObject> m_target;
    platform::Ref<platform::RectTransform> m_bodyBound;  // gives the marker's size
    bool m_follow = false;

    void StartFollow(platform::GameObject* target);
    void StartFollow();
    void StopFollow() { m_follow = false; }
    bool Following() const { return m_follow; }

    void FixedUpdate() override;

private:
    platform::Ref<platform::Camera> m_camera;
    platform::Vec3 m_screenPointUp{0, 1, 0};
    platform::Vec3 m_screenPointBottom{0, 0, 0};
    platform::Vec3 m_screenPointLeft{0, 0, 0};
    platform::Vec3 m_screenPointRight{1, 0, 0};
};

}  // namespace UI
