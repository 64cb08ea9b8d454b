#pragma once
// The static Instance of the message components, kept in the world's registry so that a new world
// starts without one. A component registers when its instance flag is set: the first becomes the
// instance and survives scene loads, a second one logs its line and destroys its own object.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Kovalt::PopupExtensions {

template <class T>
struct InstanceSlot {
    platform::Ref<T> m_instance;
};

template <class T>
T* RegisteredInstance() {
    platform::World* world = platform::World::CurrentOrNull();
    if (!world) return nullptr;
    auto* slot = world->TryService<InstanceSlot<T>>();
    return slot ? slot->m_instance.Get() : nullptr;
}

// False when `self` was a second flagged copy (it is then being destroyed).
template <class T>
bool RegisterInstance(T& self, bool flagged, const std::string& duplicateLine) {
    if (!flagged) return true;
    auto& slot = self.world().template Service<InstanceSlot<T>>();
    if (slot.m_instance && slot.m_instance.Get() != &self) {
        platform::Log::Info(duplicateLine, self.gameObject().Name());
        self.world().Destroy(self.gameObject());
        return false;
    }
    slot.m_instance = &self;
    self.world().DontDestroyOnLoad(self.gameObject());
    return true;
}

template <class T>
void UnregisterInstance(T& self) {
    auto* slot = self.world().template TryService<InstanceSlot<T>>();
    if (slot && slot->m_instance.Get() == &self) slot->m_instance.Reset();
}

// What a caller does when no copy is registered: the message is logged and dropped.
inline void LogDropped(const std::string& component, const std::string& text) {
    platform::Log::Warning("No " + component + " is registered; the message is dropped: " + text);
}

}  // namespace Kovalt::PopupExtensions
