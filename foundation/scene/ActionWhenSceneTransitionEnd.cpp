/*
 * Hooks an action onto the end of the current scene transition, creating the transitioner if none
 * is live yet.
 */
#include "foundation/scene/ActionWhenSceneTransitionEnd.h"

#include "foundation/scene/SceneTransitioner.h"
#include "platform/core/GameObject.h"

void ActionWhenSceneTransitionEnd::Awake() {
    platform::Ref<ActionWhenSceneTransitionEnd> self = this;
    // The component may be destroyed before the transition ends, hence the Ref.
    SceneTransitioner::Instance().m_event.m_OnTransitionEnd.AddListener([self](const std::string&) {
        ActionWhenSceneTransitionEnd* me = self.Get();
        if (!me) return;
        if (me->m_delay == 0)
            me->m_action.Invoke();
        else if (me->GetGameObject().ActiveInHierarchy())
            me->StartRoutine(me->RunAfterDelay());
    });
}

platform::Routine ActionWhenSceneTransitionEnd::RunAfterDelay() {
    if (m_realTime)
        co_await platform::RealSeconds(m_delay);
    else
        co_await platform::Seconds(m_delay);
    m_action.Invoke();
}
