/*
 * Holds what graphics share: access to their rectangle and canvas, the default hit test and the
 * look tint. The tint is not stepped each frame; CrossFadeColor records the ends, start time and
 * clock of a fade, and TintColor works out the blend when asked.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& Graphic::GetRectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) rt = GetGameObject().UseTransform<RectTransform>();
    return *rt;
}

Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top and keeps overwriting `found`, so the outermost enabled canvas
    // is returned.
    for (GameObject* g = &GetGameObject(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found;
}

void Graphic::Awake() {
    GetRectTransform();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Must be read before the other fields change, because TintColor computes from them. Starting
    // at the current tint lets a new fade interrupt a running one without a jump.
    tintFrom_ = TintColor();
    tintTo_ = target;
    fadeDuration_ = duration > 0 ? duration : 0;
    fadeRealTime_ = ignoreTimeScale;
    const GameTime& t = GetWorld().GetTime();
    fadeStart_ = ignoreTimeScale ? t.UnscaledTime() : t.Time();
}

Color Graphic::TintColor() const {
    // Covers both a graphic that never faded and an immediate change, and keeps the division below
    // from dividing by zero.
    if (fadeDuration_ <= 0) return tintTo_;
    const GameTime& t = GetWorld().GetTime();
    double now = fadeRealTime_ ? t.UnscaledTime() : t.Time();
    float k = static_cast<float>((now - fadeStart_) / fadeDuration_);
    return k >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, k);
}

bool Graphic::HitTest(Vec2 local) const {
    Rect r = GetRectTransform().GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace platform
