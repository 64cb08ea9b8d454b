#pragma once
// Showing and hiding the optional parts of a HUD slot.

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace HudParts {

template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) {
        platform::GameObject& go = [&]() -> platform::GameObject& {
            if constexpr (std::is_same_v<T, platform::GameObject>)
                return *p;
            else
                return p->GetGameObject();
        }();
        go.SetActive(shown);
    }
}

}  // namespace HudParts
