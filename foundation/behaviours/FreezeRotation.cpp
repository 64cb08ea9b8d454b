#include "foundation/behaviours/FreezeRotation.h"

#include "platform/core/Transform.h"

void FreezeRotation::Awake() {
    m_initQuaternion = m_useCustomRotation ? platform::Quat::Euler(m_customRotation) : transform().Rotation();
}

void FreezeRotation::LateUpdate() {
    transform().SetRotation(m_initQuaternion);
}

void FreezeLocalRotation::Awake() {
    m_initQuaternion =
        m_useCustomRotation ? platform::Quat::Euler(m_customRotation) : transform().LocalRotation();
}

void FreezeLocalRotation::LateUpdate() {
    transform().SetLocalRotation(m_initQuaternion);
}
