/*
 * Turns a position in the content into the normalised scroll value that centres it in the view,
 * and tweens the view to that value. The scroll functions work out the end value once, from the
 * sizes and the anchored position at the moment of the call, then hand it to one shared helper
 * that limits it and picks the axis. Nothing is kept between calls, so a target that moves during
 * the tween does not shift its end.
 */
#include "foundation/ui/scrollview/ScrollViewExtension.h"

#include <stdexcept>

#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace ScrollViewExtension {

using namespace platform;

namespace {
const RectTransform& Checked(const RectTransform* target) {
    if (!target) throw std::invalid_argument("Target để scroll bị null!");
    return *target;
}

// 0 when the content exactly fills the view (nothing to scroll), instead of a division by zero.
float Ratio(float numerator, float denominator) {
    if (std::fabs(denominator) < 1e-4f) return 0;
    return numerator / denominator;
}

// The scroll view's own rectangle (its viewport usually fills it).
Vec2 ViewSize(ScrollView& view) {
    // A view whose transform is not a RectTransform has no rectangle of its own, so the viewport's
    // size is used instead.
    auto* own = dynamic_cast<RectTransform*>(&view.GetTransform());
    return own ? own->Size() : view.ViewRect().Size();
}

float ContentHeight(ScrollView& view) {
    return view.content ? view.content->Size().y : 0;
}
float ContentWidth(ScrollView& view) {
    return view.content ? view.content->Size().x : 0;
}

Tween TweenTo(ScrollView& view, bool vertical, float end, float duration, bool scrollOutRange) {
    // A target near an edge cannot be centred without scrolling past the end: content 1000 tall in
    // a view 400 tall with y = -100 gives about 1.17, which is cut to 1.
    if (!scrollOutRange) end = Mathf::Clamp01(end);
    ScrollView* v = &view;
    if (vertical)
        return Tweens::To([v] { return v->VerticalNormalizedPosition(); },
                          [v](float value) { v->SetVerticalNormalizedPosition(value); }, end, duration, v);
    return Tweens::To([v] { return v->HorizontalNormalizedPosition(); },
                      [v](float value) { v->SetHorizontalNormalizedPosition(value); }, end, duration, v);
}
}  // namespace

float CalculateVerticalNormalizedPos(ScrollView& scrollView, const RectTransform* target) {
    return CalculateVerticalNormalizedPos(scrollView, Checked(target).AnchoredPosition().y);
}

float CalculateVerticalNormalizedPos(ScrollView& scrollView, float y) {
    float h = ViewSize(scrollView).y;
    float c = ContentHeight(scrollView);
    if (std::fabs(h - c) < 1e-4f) return 0;
    // Content 1000 tall in a view 400 tall, y = -500: 1 - (200 - 500) / (400 - 1000) = 0.5. With y
    // = -200 the result is 1, the top; with y = -800 it is 0, the bottom.
    return 1 - (h / 2 + y) / (h - c);
}

float CalculateHorizontalNormalizedPos(ScrollView& scrollView, const RectTransform* target) {
    float x = Checked(target).AnchoredPosition().x;
    float w = ViewSize(scrollView).x;
    float c = ContentWidth(scrollView);
    // With x = 500, a view 400 wide and content 1000 wide this is (500 - 200) / 600 = 0.5.
    return Ratio(x - w / 2, c - w);
}

Tween ScrollVerticalTo(ScrollView& scrollView, const RectTransform* target, float duration,
                       bool scrollOutRange) {
    return TweenTo(scrollView, true, CalculateVerticalNormalizedPos(scrollView, target), duration,
                   scrollOutRange);
}

Tween ScrollVerticalTo(ScrollView& scrollView, float anchoredY, float duration, bool scrollOutRange) {
    return TweenTo(scrollView, true, CalculateVerticalNormalizedPos(scrollView, anchoredY), duration,
                   scrollOutRange);
}

Tween ScrollHorizontalTo(ScrollView& scrollView, const RectTransform* target, float duration,
                         bool scrollOutRange) {
    return TweenTo(scrollView, false, CalculateHorizontalNormalizedPos(scrollView, target), duration,
                   scrollOutRange);
}

}  // namespace ScrollViewExtension
