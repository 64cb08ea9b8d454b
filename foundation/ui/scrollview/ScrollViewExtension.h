#pragma once
// Tweens of a scroll view's normalised position that bring an element, or a vertical position of the
// content, to the middle of the view. Positions are the content's anchored coordinates (y grows
// upwards, so rows below the content's top are negative). A view whose content is exactly as tall (or
// wide) as itself has nothing to scroll: its position is 0.

#include "platform/tween/Tween.h"

namespace platform {
class ScrollView;
class RectTransform;
}  // namespace platform

namespace ScrollViewExtension {

// A missing target throws std::invalid_argument "Target để scroll bị null!".
float CalculateVerticalNormalizedPos(platform::ScrollView& scrollView, const platform::RectTransform* target);
float CalculateVerticalNormalizedPos(platform::ScrollView& scrollView, float anchoredY);
float CalculateHorizontalNormalizedPos(platform::ScrollView& scrollView,
                                       const platform::RectTransform* target);

// Tweens from the current position over `duration` seconds, clamped to 0..1 unless `scrollOutRange`.
platform::Tween ScrollVerticalTo(platform::ScrollView& scrollView, const platform::RectTransform* target,
                                 float duration, bool scrollOutRange);
platform::Tween ScrollVerticalTo(platform::ScrollView& scrollView, float anchoredY, float duration,
                                 bool scrollOutRange);
platform::Tween ScrollHorizontalTo(platform::ScrollView& scrollView, const platform::RectTransform* target,
                                   float duration, bool scrollOutRange);

}  // namespace ScrollViewExtension
