#pragma once
// The root of a tree of interface objects. A screen canvas lays its tree out in a reference
// resolution (1920x1080 by default) and is scaled to the window on its own, whatever the world's
// camera shows: its rectangle always covers the window, its world space is screen pixels (origin at
// the bottom left, like the pointer) even under a moved, scaled or turned object, and its scale is
// the screen pixels per canvas unit. Screen canvases draw over the world in their sorting order and
// take the pointer.
//
// A world canvas keeps the rectangle, position and scale its builder gives it and draws in the world
// (health bars, floating damage numbers), after the world's sprites, among other world canvases by
// sorting layer and order. It takes no pointer input.
//
// A canvas inside another canvas's tree is part of that tree.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

// How a screen canvas picks its scale from the window and the reference resolution.
enum class ScreenMatchMode {
    // Grow the canvas so the whole reference resolution stays visible (the default: screens laid out
    // for 1920x1080 never lose an edge; a wider or taller window gives the anchors more room).
    Expand,
    // Shrink the canvas so the reference resolution covers the window (edges may fall outside).
    Shrink,
    // Blend between fitting the width (0) and the height (1), logarithmically.
    MatchWidthOrHeight,
};

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;                 // screen canvases: higher draws on top
    std::string sortingLayerName = "UI";  // world canvases among themselves
    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    RectTransform& GetRectTransform() const;
    // Screen pixels per canvas unit (screen canvases; the builder's scale for world canvases).
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // The outermost canvas above or at this one.
    Canvas* RootCanvas();
    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    uint64_t RegistrationIndex() const { return registration_; }

    // The scale a screen canvas takes for a window size.
    static float ScaleFor(Vec2 screenPixels, Vec2 reference, ScreenMatchMode mode, float match);
    // Fits a root screen canvas to a window size (the interface system does it every frame).
    void FitToScreen(Vec2 screenPixels);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    uint64_t registration_ = 0;
};

}  // namespace platform
