#pragma once
// Makes a sprite blink faster and faster (shortly before it is removed, say): a blink state of the
// animator plays once in m_startBlinkDuration x the curve's value seconds (for a one-second state),
// the curve read over the blinking's duration; at the end the state rests at its last frame.
// The blinking starts over whenever the object is enabled.

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"

class BlinkSprite : public platform::Component {
public:
    // A curve value is never taken below this: 0 would ask for an unbounded speed.
    static constexpr float kMinCurveValue = 0.01f;

    float m_duration = 2;
    float m_startBlinkDuration = 0.2f;
    platform::AnimationCurve m_blinkDurationCurve = platform::AnimationCurve::Constant(0, 1, 1);
    platform::Ref<platform::Animator> m_animator;
    std::string m_stateName = "Blink";
    bool m_restartWhenEnable = true;

    void OnEnable() override;
    void Start() override;

private:
    platform::Routine Blink();
    platform::RoutineHandle blinking_;
};
