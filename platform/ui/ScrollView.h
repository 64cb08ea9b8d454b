#pragma once
// A view onto a content rectangle larger than itself: dragging (or the mouse wheel) moves the
// content inside the viewport, horizontally, vertically or both. After a drag the content keeps
// moving and slows down (inertia); past the content's ends it stretches like rubber and springs back
// (elastic), stops at the ends (clamped) or goes anywhere (unrestricted). The normalised position
// runs from 0 to 1 across the hidden part of the content: horizontally 0 shows its left end, and
// vertically 0 shows its bottom end and 1 its top; an elastic overshoot reads below 0 or above 1.
// The value-changed event list hears the normalised position whenever the content moved (checked
// once a frame, after the frame's updates). Motion runs on real time.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class RectTransform;

class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // spring-back time, seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 50;     // canvas units per wheel notch
    // Room kept free for a scroll bar (read by views that lay out rows themselves).
    float horizontalScrollbarSpacing = 0;
    float verticalScrollbarSpacing = 0;
    Event<Vec2> onValueChanged;

    RectTransform& ViewRect() const;
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(float value, int axis);
    void UpdatePrevData();
    bool LocalPointInView(Vec2 screen, Vec2& local) const;

    Bounds viewBounds_{}, contentBounds_{};
    Bounds prevViewBounds_{}, prevContentBounds_{};
    Vec2 prevPosition_{};
    Vec2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
};

}  // namespace platform
