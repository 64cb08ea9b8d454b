#pragma once
// A behaviour-tree action that waits a random time between m_min and m_max seconds (both included),
// on real time or on game time, and then succeeds.

#include "platform/ai/BehaviourNodes.h"

class WaitRandom : public platform::ActionNode {
public:
    float m_min = 0;
    float m_max = 0;
    bool m_realTime = false;
    float m_waitTime = 0;    // the drawn wait
    double m_startTime = 0;  // the clock when the action started

    void OnStart() override;
    platform::NodeStatus OnExecute() override;

private:
    double Clock() const;
};
