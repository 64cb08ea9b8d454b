#pragma once
// Fades, locks or lets the pointer through a whole subtree of an interface: `alpha` multiplies the
// drawing of everything below; `interactable` false makes every control below not interactable;
// `blocksRaycasts` false lets the pointer pass through everything below to what lies behind. A group
// with `ignoreParentGroups` starts afresh instead of combining with the groups above it.

#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace platform
