#pragma once
// Holds an object's rotation whatever its parents do: set again late in every frame, after all
// per-frame updates. FreezeRotation holds the world rotation, FreezeLocalRotation the rotation
// relative to the parent. Either holds the rotation the object had when it awoke, or a custom one.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FreezeRotation : public platform::Component {
public:
    bool m_useCustomRotation = false;
    platform::Vec3 m_customRotation{};  // Euler angles in degrees
    platform::Quat m_initQuaternion{};

    void Awake() override;
    void LateUpdate() override;
};

class FreezeLocalRotation : public platform::Component {
public:
    bool m_useCustomRotation = false;
    platform::Vec3 m_customRotation{};
    platform::Quat m_initQuaternion{};

    void Awake() override;
    void LateUpdate() override;
};
