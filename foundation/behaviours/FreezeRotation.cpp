/*
 * Both classes capture a rotation once in Awake and write it back in LateUpdate, so a later change
 * to m_customRotation has no effect.
 */
#include "foundation/behaviours/FreezeRotation.h"

#include "platform/core/Transform.h"

void FreezeRotation::Awake() {
    m_initQuaternion =
        m_useCustomRotation ? platform::Quat::Euler(m_customRotation) : GetTransform().Rotation();
}

void FreezeRotation::LateUpdate() {
    GetTransform().SetRotation(m_initQuaternion);
}

void FreezeLocalRotation::Awake() {
    m_initQuaternion =
        m_useCustomRotation ? platform::Quat::Euler(m_customRotation) : GetTransform().LocalRotation();
}

void FreezeLocalRotation::LateUpdate() {
    GetTransform().SetLocalRotation(m_initQuaternion);
}
