#include "foundation/behaviours/BlinkSprite.h"

#include <algorithm>

#include "platform/core/World.h"

void BlinkSprite::Start() {
    if (m_animator) m_animator->SetSpeed(0);
}

void BlinkSprite::OnEnable() {
    if (!m_restartWhenEnable) return;
    // Only the object's deactivation stops routines: a component switched off and on again must
    // not leave a second blinking running.
    StopRoutine(blinking_);
    blinking_ = StartRoutine(Blink());
}

platform::Routine BlinkSprite::Blink() {
    if (!m_animator) co_return;
    float t = 0;
    m_animator->Play(m_stateName, 0, 0);
    while (t < m_duration) {
        if (!m_animator) co_return;
        float curve = std::max(kMinCurveValue, m_blinkDurationCurve.Evaluate(t / m_duration));
        m_animator->SetSpeed(1.0f / (m_startBlinkDuration * curve));
        co_await platform::EndOfFrame();
        t += platform::Time::DeltaTime();
    }
    if (!m_animator) co_return;
    m_animator->Play(m_stateName, 0, 1);
    m_animator->Update(0);
    m_animator->SetSpeed(0);
}
