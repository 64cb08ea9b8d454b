#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().UseTransform<RectTransform>();
    return *rt;
}

Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* g = &gameObject(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found;
}

void Graphic::Awake() {
    rectTransform();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    tintFrom_ = TintColor();
    tintTo_ = target;
    fadeDuration_ = duration > 0 ? duration : 0;
    fadeRealTime_ = ignoreTimeScale;
    const GameTime& t = world().time();
    fadeStart_ = ignoreTimeScale ? t.UnscaledTime() : t.Time();
}

Color Graphic::TintColor() const {
    if (fadeDuration_ <= 0) return tintTo_;
    const GameTime& t = world().time();
    double now = fadeRealTime_ ? t.UnscaledTime() : t.Time();
    float k = static_cast<float>((now - fadeStart_) / fadeDuration_);
    return k >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, k);
}

bool Graphic::HitTest(Vec2 local) const {
    Rect r = rectTransform().GetRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace platform
