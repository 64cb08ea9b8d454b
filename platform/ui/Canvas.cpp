/*
 * Fits a screen canvas to the window and finds a canvas's place among the canvases above it.
 * FitToScreen takes a scale from ScaleFor and stores it as the transform's local scale, where
 * ScaleFactor reads it back.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

RectTransform& Canvas::GetRectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    // The first call on an object with another kind of transform changes that object, although the
    // method is const.
    if (!rt) rt = GetGameObject().UseTransform<RectTransform>();
    return *rt;
}

float Canvas::ScaleFactor() const {
    if (!IsScreenSpace()) return GetTransform().LossyScale().y;
    Vec3 s = GetTransform().LocalScale();
    return s.y > 0 ? s.y : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    // Disabled canvases above do not count, so an inner canvas becomes a root while its outer one
    // is disabled.
    for (GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // Keeps zero sizes out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            // A 2560x1080 window against 1920x1080 gives 1.33 and 1; taking 1 leaves a canvas 2560
            // units wide.
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = Mathf::Clamp01(match);
            // Ratios of 2 and 0.5 cancel out to 1 at an even blend, where a plain average would
            // give 1.25.
            return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
        }
    }
    return 1.0f;
}

void Canvas::FitToScreen(Vec2 screen) {
    if (!IsScreenSpace() || screen.x <= 0 || screen.y <= 0) return;
    float s = ScaleFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
    RectTransform& rt = GetRectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    // With both anchors on one point the size delta is the whole size, here in canvas units: 3840
    // pixels at scale 2 are 1920 units.
    rt.SetSizeDelta({screen.x / s, screen.y / s});
    if (rt.LocalScale() != Vec3{s, s, 1}) rt.SetLocalScale({s, s, 1});
    if (rt.LocalRotation() != Quat::Identity()) rt.SetLocalRotation(Quat::Identity());
    // The pivot is the centre, so half the window puts the lower left corner at pixel 0, 0.
    rt.SetAnchoredPosition3D({screen.x / 2, screen.y / 2, 0});
}

void Canvas::Awake() {
    // From now on the rectangle may start a space of its own (a root screen canvas).
    RectTransform& rt = GetRectTransform();
    rt.canvas_ = this;
    rt.RectChanged();
    rt.MarkChanged();
}

void Canvas::OnEnable() {
    auto& ui = GetWorld().Service<UiSystem>();
    ui.AddCanvas(*this);
    if (IsScreenSpace() && IsRootCanvas()) FitToScreen(GetWorld().Service<RenderService>().ScreenSize());
}

void Canvas::OnDisable() {
    // Nothing to leave when the world has no interface system at this point.
    if (auto* ui = GetWorld().TryService<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace platform
