#pragma once
// Routes animation events by their text parameter: a clip event calling "SendEvent" with a text
// invokes the list of the first entry whose id is that text (exact, case-sensitive).

#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class AnimationEventCatcher : public platform::Component {
public:
    using AnimationCueEvent = platform::Event<const platform::AnimationEvent&>;

    struct IdAndEvent {
        std::string id;
        AnimationCueEvent m_event;
    };

    std::vector<IdAndEvent> listEvent;

    // The target of the clips' events; no matching id does nothing.
    void SendEvent(const platform::AnimationEvent& animationEvent);
    void OnAnimationEvent(const platform::AnimationEvent& animationEvent) override;
};
