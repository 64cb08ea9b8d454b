/*
 * Turns pointer positions and navigation steps into a value from 0 to 1 and shows it by moving the
 * anchors of the fill and the handle. Presses and drags arrive through UpdateDrag, steps through
 * OnMove, and all end in Set, which clamps, stores, redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Slider::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Compared after clamping: a step of 0.1 from 0.95 gives 1 and notifies, the next one gives 1
    // again and stays silent.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (RectTransform* f = fillRect.Get()) {
        f->SetAnchorMin({0, f->AnchorMin().y});
        f->SetAnchorMax({value_, f->AnchorMax().y});
    }
    if (RectTransform* h = handleRect.Get()) {
        // Both horizontal anchors get the same value, so the handle moves without changing its
        // width.
        h->SetAnchorMin({value_, h->AnchorMin().y});
        h->SetAnchorMax({value_, h->AnchorMax().y});
    }
}

RectTransform* Slider::TrackRect() const {
    auto parentRect = [](RectTransform* rt) -> RectTransform* {
        if (!rt || !rt->Parent()) return nullptr;
        return dynamic_cast<RectTransform*>(rt->Parent());
    };
    // The parent is measured, not the handle itself, because the handle moves with the value.
    if (RectTransform* r = parentRect(handleRect.Get())) return r;
    if (RectTransform* r = parentRect(fillRect.Get())) return r;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* track = TrackRect();
    if (!track) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, data.position, nullptr, local))
        return;
    Rect r = track->GetRect();
    if (r.width <= 0) return;
    // With a left edge at -100 and a width of 200, a pointer at local x 50 gives 150 / 200 = 0.75.
    Set((local.x - r.XMin()) / r.width, true);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnMove(MoveDirection direction) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Left and right are used up here even at the ends of the range; only the other directions can
    // move the focus away.
    if (direction == MoveDirection::Left)
        Set(value_ - keyStep, true);
    else if (direction == MoveDirection::Right)
        Set(value_ + keyStep, true);
    else
        Selectable::OnMove(direction);
}

}  // namespace platform
