#pragma once
// The red dot of a menu button: its dot object is active exactly while the feature's condition holds.
// It computes the dot once when it starts, follows the feature's events on the scene bus from then on
// (reading the state afresh each time), and leaves the bus when it is destroyed. Each feature's
// `…_DotNotify` names its condition and its events.

#include <utility>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class DotNotify : public platform::Component {
public:
    // Editor value: the dot object.
    platform::Ref<platform::GameObject> m_dot;

    // Shows or hides the dot by the current state.
    void Refresh();

    void Start() override;
    void OnDestroy() override;

protected:
    // Whether the dot shows now.
    virtual bool IsDotShown() const = 0;
    // The events after which the dot is computed again.
    virtual std::vector<EventKey> Events() const = 0;
    // Runs when one of those events is heard; by default the dot is computed again.
    virtual void OnNotified(EventKey) { Refresh(); }

private:
    platform::Ref<EventDispatcher> m_bus;
    // One remembered listener per event.
    std::vector<std::pair<EventKey, ListenerKey>> m_actions;
};
