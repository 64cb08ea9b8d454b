/*
 * Draws the dot once at start, then registers one listener per event and remembers the keys, which
 * are needed to remove those listeners on destruction.
 */
#include "progress/common/DotNotify.h"

#include "foundation/events/EventDispatcherExtention.h"

void DotNotify::Refresh() {
    if (auto* dot = m_dot.Get()) dot->SetActive(IsDotShown());
}

void DotNotify::Start() {
    Refresh();
    m_bus = &EventDispatcher::Instance();
    platform::Ref<DotNotify> self(this);
    for (EventKey key : Events()) {
        // Captures a Ref instead of the raw pointer, and does nothing when it no longer yields the
        // component.
        EventDispatcher::CallbackZero refresh = [self, key] {
            if (auto* dot = self.Get()) dot->OnNotified(key);
        };
        m_actions.emplace_back(key, EventDispatcherExtention::RegisterListener(*this, key, refresh));
    }
}

void DotNotify::OnDestroy() {
    // The bus it registered on; when that bus is already gone, so are its listeners.
    if (auto* bus = m_bus.Get())
        for (const auto& [key, action] : m_actions) bus->RemoveListener(key, action);
    m_actions.clear();
}
