#pragma once
// Sending one interface event to an object: every enabled component of the object that implements
// the handler receives it; failures are logged and the others still run. The nearest handler is
// looked for from an object up through its parents.

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform::UiEvents {

template <class Handler>
bool Handles(const GameObject& go) {
    for (auto& c : go.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The object itself or its nearest parent with a handler, or nullptr.
template <class Handler>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->Parent())
        if (Handles<Handler>(*g)) return g;
    return nullptr;
}

template <class Handler>
bool Send(GameObject* go, const std::function<void(Handler&)>& call) {
    if (!go || !go->Alive()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components())
        if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    bool handled = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        handled = true;
        go->GetWorld().Guarded(*c, "Interface event", [&] { call(*dynamic_cast<Handler*>(c)); });
    }
    return handled;
}

// Sends to the nearest handler from the object up; returns the object that handled it.
template <class Handler>
GameObject* SendUp(GameObject* go, const std::function<void(Handler&)>& call) {
    GameObject* h = FindHandler<Handler>(go);
    if (h) Send<Handler>(h, call);
    return h;
}

}  // namespace platform::UiEvents
