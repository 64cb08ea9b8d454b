#pragma once
// The static Instance of the message components, kept in the world's registry so that a new world
// starts without one. A component registers when its instance flag is set: the first becomes the
// instance and survives scene loads, a second one logs its line and destroys its own object.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"

namespace Kovalt::PopupExtensions {

template <class T>
T* RegisteredInstance() {
    return platform::SingleInstance<T>::Get();
}

// False when `self` was a second flagged copy (it is then being destroyed).
template <class T>
bool RegisterInstance(T& self, bool flagged, const std::string& duplicateLine) {
    return !flagged || platform::SingleInstance<T>::Claim(self, duplicateLine);
}

template <class T>
void UnregisterInstance(T& self) {
    platform::SingleInstance<T>::Release(self);
}

// What a caller does when no copy is registered: the message is logged and dropped.
inline void LogDropped(const std::string& component, const std::string& text) {
    platform::Log::Warning("No " + component + " is registered; the message is dropped: " + text);
}

// Hands a message to the registered copy of T; without one it is logged and dropped (false).
template <class T, class Show>
bool ShowOnInstance(const std::string& component, const std::string& text, Show&& show) {
    T* instance = RegisteredInstance<T>();
    if (!instance) {
        LogDropped(component, text);
        return false;
    }
    show(*instance);
    return true;
}

}  // namespace Kovalt::PopupExtensions
