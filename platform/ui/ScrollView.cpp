/*
 * Moves a content rectangle behind a view by drag, wheel, inertia and spring. Bounds of both are
 * held in the view's local space, and CalculateOffset compares them to tell how far the content is
 * past an end. A press stops the glide, the start of a drag records where pointer and content
 * were, and each drag event places the content from that record. LateUpdate then springs or glides
 * it, measures the drag's speed and reports changes against the state saved by UpdatePrevData.
 * UpdateBounds must run before the cached bounds are used.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

float Axis(Vec2 v, int a) {
    return a == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int a, float value) {
    (a == 0 ? v.x : v.y) = value;
}

// How far the content follows a pull past its end: less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Starts with a slope of 0.55 and flattens towards the view's size: a pull of 200 in a view of
    // 200 gives (1 - 1 / 1.55) * 200, about 71. The sign follows the pull.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform& ScrollView::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    // Without a viewport the scroll view's own rectangle serves, so this const method may change
    // the object's transform.
    if (!own) own = GetGameObject().UseTransform<RectTransform>();
    return *own;
}

ScrollView::Bounds ScrollView::ContentBoundsInView() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space takes the content's scale and rotation into account; the result is
    // the upright box around its four corners.
    Matrix4x4 toView = ViewRect().WorldToLocalMatrix();
    // Starts inside out, so the first corner sets both ends.
    Bounds b{{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
    for (Vec3 w : corners) {
        Vec3 p = toView.MultiplyPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollView::UpdateBounds() {
    Rect v = ViewRect().GetRect();
    viewBounds_ = {{v.XMin(), v.YMin()}, {v.XMax(), v.YMax()}};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    contentBounds_ = ContentBoundsInView();
    // Content smaller than the view counts as view-sized, placed by its pivot, so it neither scrolls
    // nor springs away from where it is anchored.
    Vec2 size = contentBounds_.Size();
    Vec2 centre = (contentBounds_.min + contentBounds_.max) * 0.5f;
    Vec2 pivot = content->Pivot();
    Vec2 excess = viewBounds_.Size() - size;
    for (int a = 0; a < 2; ++a)
        if (Axis(excess, a) > 0) {
            // For a view from -50 to 50 and content from -10 to 50 with pivot 1, the excess is 40
            // and the centre moves from 20 to 20 - 40 * 0.5 = 0. The padded bounds match the view,
            // so no offset arises.
            SetAxis(centre, a, Axis(centre, a) - Axis(excess, a) * (Axis(pivot, a) - 0.5f));
            SetAxis(size, a, Axis(viewBounds_.Size(), a));
        }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction needed if the content were moved by delta; nothing is moved here. With
// the view from 0 to 100 and content from 0 to 300, a delta of 20 puts the left edge at 20 and
// gives -20. An axis that doesn't scroll gives 0.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - min.x;
        else if (max.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - max.y;
        else if (min.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - min.y;
    }
    return offset;
}

void ScrollView::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 current = c->AnchoredPosition();
    // A locked axis keeps its present place, whatever the caller computed for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        // Later steps in the same frame compare bounds, so these must follow the move.
        UpdateBounds();
    }
}

bool ScrollView::LocalPointInView(Vec2 screen, Vec2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), screen, nullptr, local);
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != 0) return;
    velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From where the finger went down, so the content follows it exactly once the drag threshold is passed.
    if (!LocalPointInView(data.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != 0 || !IsActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!LocalPointInView(data.position, local)) return;
    UpdateBounds();
    // Measured from the drag's start and not from the last event, so rounding doesn't build up and
    // the content returns with the pointer.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This alone brings the content back to its end, which is all that clamped movement needs.
    // Elastic movement then gives part of the pull back: 200 too far in a view of 200 has offset
    // -200, and subtracting about -71 leaves the content 71 past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // A wheel turned away from the player moves the view up the content: the content goes down.
    Vec2 delta{0, -data.scrollDelta};
    // With only horizontal scrolling, the wheel drives the x axis instead.
    if (horizontal && !vertical) delta = {delta.y, 0};
    Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    // Lets the next LateUpdate spring back with three times the smoothing time, so the spring
    // resists the wheel less; it is cleared at the end of that update.
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollView::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = GetWorld().GetTime().UnscaledDeltaTime();
    // With no delta, this is how far the content is past its end right now.
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = Axis(velocity_, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float smooth = scrolling_ ? elasticity * 3 : elasticity;
                float p = Axis(position, a);
                SetAxis(position, a,
                        Mathf::SmoothDamp(p, p + Axis(offset, a), v, smooth, Mathf::Infinity, dt));
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: a rate of 0.25 over half a second leaves 0.5. Below 1 unit per second the
                // glide stops, as it would otherwise only fade.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, a, Axis(position, a) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity_, a, v);
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the place from the last recorded change, as UpdatePrevData
        // runs further down. Blending smooths uneven pointer steps: at dt 0.02 the fresh speed
        // weighs 0.2.
        Vec2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, dt * 10);
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->AnchoredPosition() != prevPosition_) {
        // Saved before the listeners run, so a move made by a listener still differs from the
        // saved state and is reported in the next update.
        UpdatePrevData();
        onValueChanged.Invoke(NormalizedPosition());
    }
    scrolling_ = false;
}

void ScrollView::UpdatePrevData() {
    prevPosition_ = content ? content->AnchoredPosition() : Vec2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

// Takes the present state as the baseline, so the next update reports only what changes from here
// on.
void ScrollView::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

float ScrollView::NormalizedOnAxis(int a) {
    UpdateBounds();
    float contentSize = Axis(contentBounds_.Size(), a), viewSize = Axis(viewBounds_.Size(), a);
    float contentMin = Axis(contentBounds_.min, a), viewMin = Axis(viewBounds_.min, a);
    // With nothing to scroll, the division below would be by zero or nearly so; the answer is then
    // just 0 or 1.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // For content from -250 to 50 and a view from -50 to 50 this is 200 / 200 = 1, the top or
    // right end; 0 is the bottom or left end.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollView::SetNormalizedOnAxis(float value, int a) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = Axis(contentBounds_.Size(), a) - Axis(viewBounds_.Size(), a);
    // The reverse of NormalizedOnAxis: value 1 with 200 hidden and a view minimum of -50 wants the
    // content's minimum at -250. The anchored position then shifts by the difference from the
    // present minimum. Content no larger than the view has nothing hidden, so the value has no
    // effect.
    float wantedMin = Axis(viewBounds_.min, a) - value * hidden;
    Vec2 anchored = c->AnchoredPosition();
    float target = Axis(anchored, a) + wantedMin - Axis(contentBounds_.min, a);
    if (std::fabs(Axis(anchored, a) - target) > 0.01f) {
        SetAxis(anchored, a, target);
        c->SetAnchoredPosition(anchored);
        // Stops a glide on this axis, which would otherwise carry the content away from the place
        // just set.
        SetAxis(velocity_, a, 0);
        UpdateBounds();
    }
}

Vec2 ScrollView::NormalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}
void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}
float ScrollView::HorizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}
void ScrollView::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(v, 0);
}
float ScrollView::VerticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}
void ScrollView::SetVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(v, 1);
}

}  // namespace platform
