#pragma once
// Fades, locks or lets the pointer through a whole subtree of an interface: `alpha` multiplies the
// drawing of everything below; `interactable` false makes every control below not interactable;
// `blocksRaycasts` false lets the pointer pass through everything below to what lies behind;
// `navigable` false keeps every control below out of keyboard and game-controller navigation, so
// that they answer the pointer only (the battle's HUD, whose keys and buttons also drive the hero).
// A group with `ignoreParentGroups` starts afresh instead of combining with the groups above it.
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
    bool navigable = true;
    bool ignoreParentGroups = false;

    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
};

}  // namespace platform
