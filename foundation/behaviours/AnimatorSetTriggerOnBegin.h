#pragma once
// A state node that sets an animator trigger when its state begins.

#include <string>

#include "platform/ai/StateNode.h"
#include "platform/animation/Animator.h"

class AnimatorSetTriggerOnBegin : public platform::StateNode {
public:
    platform::Ref<platform::Animator> m_animator;
    std::string m_triggerName;

    void OnStateBegin() override {
        if (m_animator) m_animator->SetTrigger(m_triggerName);
    }
};
