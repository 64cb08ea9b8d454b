#pragma once
// Holder of the language-change listeners, on its own object in the scene that was current when it
// was made: it dies with that scene, so listeners never outlive the scene they registered in.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Kovalt::Language {

// A change listener; its identity is the pointer, so the same listener can be taken out again.
using LanguageAction = std::shared_ptr<const std::function<void()>>;

class LanguageEventDispatcher : public platform::Component {
public:
    static constexpr const char* kObjectName = "Language Event Dispatcher";

    std::vector<LanguageAction> m_onLanguageChanged;

    void Add(LanguageAction action);
    // Takes out the last registration of that listener.
    void Remove(const LanguageAction& action);
    // Calls the listeners in registration order; a failing listener is logged and the others still run.
    void Invoke();

    void OnDestroy() override { m_onLanguageChanged.clear(); }
};

}  // namespace Kovalt::Language
