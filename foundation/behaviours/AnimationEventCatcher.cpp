/*
 * OnAnimationEvent drops events whose function name is not SendEvent; the rest go through a linear
 * search of listEvent that ends at the first match.
 */
#include "foundation/behaviours/AnimationEventCatcher.h"

void AnimationEventCatcher::SendEvent(const platform::AnimationEvent& animationEvent) {
    for (auto& entry : listEvent)
        if (entry.id == animationEvent.stringParameter) {
            entry.m_event.Invoke(animationEvent);
            return;
        }
}

void AnimationEventCatcher::OnAnimationEvent(const platform::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "SendEvent") SendEvent(animationEvent);
}
