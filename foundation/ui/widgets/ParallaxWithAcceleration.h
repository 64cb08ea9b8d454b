#pragma once
// Moves layers of a menu background with the device's tilt: each layer shifts against the tilt by up
// to the maximum offsets, farther layers (by their distance) more, or less when the effect is reversed,
// easing there by a smooth damp.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"

class ParallaxWithAcceleration : public platform::Component {
public:
    struct TargetParallax {
        float distance = 0;
        platform::Ref<platform::Transform> objectMove;
    };

    // Editor values.
    bool m_useFixedAcceleration = false;
    platform::Vec2 m_fixedAcceleration{0, 0};
    platform::Vec2 m_maxAccelerationOffset{0.2f, 0.2f};
    float m_maxDistance = 100;
    bool m_reverseDistanceEffect = false;
    float m_maxOffsetX = 200;
    platform::AnimationCurve m_offsetXCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    float m_maxOffsetY = 200;
    platform::AnimationCurve m_offsetYCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    float m_smoothTime = 0.3f;
    std::vector<TargetParallax> m_listTarget;

    void Start() override;
    void Update() override;

private:
    platform::Vec2 Reading() const;

    std::vector<platform::Vec3> m_listPositionOriginal;
    platform::Vec2 m_startReading{0, 0};
};
