#pragma once
// Fades, locks or lets the pointer through a whole subtree of an interface: `alpha` multiplies the
// drawing of everything below; `interactable` false makes every control below not interactable;
// `blocksRaycasts` false lets the pointer pass through everything below to what lies behind. A group
// with `ignoreParentGroups` starts afresh instead of combining with the groups above it.
//
// An animation curve of the property "alpha" drives the group's alpha (popups fade in and out by it).

#include <string_view>

#include "platform/animation/Animatable.h"
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component, public Animatable {
public:
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
};

}  // namespace platform
