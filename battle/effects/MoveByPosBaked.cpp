/*
 * Adds the baked offset for the current time to a fixed start position each frame, so offsets do
 * not pile up within a lap; without a path the object is held at its start.
 */
#include "battle/effects/MoveByPosBaked.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"

void MoveByPosBaked::Start() {
    posStart = GetTransform().Position();
}

void MoveByPosBaked::Update() {
    if (GetWorld().Service<platform::Application>().DeveloperMode())
        GetWorld().GetTime().SetTimeScale(m_timeScale);
    if (m_time > 1) {
        m_time = 0;
        // A path that ends 3 units to the right makes the next lap begin 3 units further on.
        posStart = GetTransform().Position();
    }
    const platform::Vec3 offset =
        m_posBaked ? m_posBaked->GetPositionAtNormalizedTime(m_time) : platform::Vec3{};
    GetTransform().SetPosition(posStart + offset);
    m_time += GetWorld().GetTime().DeltaTime();
}
