#pragma once
// A state node whose work is wired in the template: event lists run when its state begins, on every
// update of the state, and when it ends; each listener receives the node.

#include "platform/ai/StateNode.h"
#include "platform/core/Event.h"

class EventStateNode : public platform::StateNode {
public:
    using VSBCallbackEvent = platform::Event<platform::StateNode&>;
    struct VSBEvent {
        VSBCallbackEvent action;
    };

    VSBEvent m_onStateBegin;
    VSBEvent m_onStateUpdate;
    VSBEvent m_onStateEnd;

    void OnStateBegin() override { m_onStateBegin.action.Invoke(*this); }
    void OnStateUpdate() override { m_onStateUpdate.action.Invoke(*this); }
    void OnStateEnd(const platform::State*) override { m_onStateEnd.action.Invoke(*this); }
};
