/*
 * OnStart draws one wait and notes the clock; OnExecute measures against both.
 */
#include "foundation/behaviours/WaitRandom.h"

#include "platform/core/World.h"

double WaitRandom::Clock() const {
    return m_realTime ? GetWorld().GetTime().RealtimeSinceStartup() : GetWorld().GetTime().Time();
}

void WaitRandom::OnStart() {
    m_startTime = Clock();
    m_waitTime = GetWorld().GetRandom().Range(m_min, m_max);
}

platform::NodeStatus WaitRandom::OnExecute() {
    // Strictly less: a wait of 0 still runs until the clock has moved past the start.
    return m_waitTime < Clock() - m_startTime ? platform::NodeStatus::Success : platform::NodeStatus::Running;
}
