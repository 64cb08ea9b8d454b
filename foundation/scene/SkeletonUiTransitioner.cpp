/*
 * Runs a single routine from Start that can blank the skeleton's colour for m_delayStart, then
 * plays the start state on track 0, waits m_delayTransition and replaces it on the same track with
 * the next state, raising an event before each state.
 */
#include "foundation/scene/SkeletonUiTransitioner.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

void SkeletonUiTransitioner::Start() {
    StartRoutine(Run());
}

platform::Routine SkeletonUiTransitioner::Wait(float seconds) {
    if (m_ignoreTimeScale)
        co_await platform::RealSeconds(seconds);
    else
        co_await platform::Seconds(seconds);
}

platform::Routine SkeletonUiTransitioner::Run() {
    auto* graphic = GetGameObject().GetComponent<platform::SkeletonAnimation>();
    if (!graphic) co_return;
    platform::Ref<platform::SkeletonAnimation> skeleton = graphic;
    const platform::Color color = graphic->color;
    if (m_delayStart != 0) {
        graphic->color = {0, 0, 0, 0};
        co_await Wait(m_delayStart);
        // The skeleton may be destroyed during the wait, so the reference is tested again.
        if (!skeleton) co_return;
        skeleton->color = color;
    }
    m_OnStart.Invoke();
    if (skeleton && !m_startState.empty()) skeleton->SetAnimation(0, m_startState, m_loopStartState);
    co_await Wait(m_delayTransition);
    m_OnTransition.Invoke();
    if (skeleton && !m_nextState.empty()) skeleton->SetAnimation(0, m_nextState, m_loopNextState);
}
