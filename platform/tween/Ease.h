#pragma once
// The standard easing functions of tweens. Each maps the linear progress of a tween (0 to 1) to the
// progress of its value; Back and Elastic overshoot, so values may leave 0..1 in between.

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Tweens ease out-quad unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for a linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease.
float EaseValue(Ease ease, float t);

}  // namespace platform
