#pragma once
// Plays a start animation and then a follow-up one on a skeletal interface graphic (intros and
// loading panels): optionally hidden for a delay first, then the start state, then after a delay
// the next state.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class SkeletonUiTransitioner : public platform::Component {
public:
    // Editor values.
    bool m_ignoreTimeScale = true;
    std::string m_startState;
    float m_delayStart = 0;
    bool m_loopStartState = false;
    std::string m_nextState;
    float m_delayTransition = 0.5f;
    bool m_loopNextState = true;
    platform::Event<> m_OnStart;
    platform::Event<> m_OnTransition;

    void Start() override;

private:
    platform::Routine Run();
    platform::Routine Wait(float seconds);
};
