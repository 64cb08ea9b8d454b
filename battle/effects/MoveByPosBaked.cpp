#include "battle/effects/MoveByPosBaked.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"

void MoveByPosBaked::Start() {
    posStart = transform().Position();
}

void MoveByPosBaked::Update() {
    if (world().Service<platform::Application>().DeveloperMode()) world().time().SetTimeScale(m_timeScale);
    if (m_time > 1) {
        m_time = 0;
        posStart = transform().Position();
    }
    const platform::Vec3 offset = m_posBaked ? m_posBaked->GetPositionAtNormalizedTime(m_time) : platform::Vec3{};
    transform().SetPosition(posStart + offset);
    m_time += world().time().DeltaTime();
}
