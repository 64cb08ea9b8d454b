#pragma once
// Runs an action when the transition into its scene ends (once: the transitioner's list is emptied
// after every transition end), at once or after a delay on real or game time.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class ActionWhenSceneTransitionEnd : public platform::Component {
public:
    // Editor values.
    float m_delay = 0;
    bool m_realTime = true;
    platform::Event<> m_action;

    void Awake() override;

private:
    platform::Routine RunAfterDelay();
};
