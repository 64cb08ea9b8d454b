#pragma once
// Creating tweens. Generic tweens drive any float, 2D or 3D vector or colour through a getter and
// a setter; the helpers tween a transform's position, local position, scale and rotation, jumps,
// and the alpha, fill, colour or anchored position of any component that offers them. A helper
// targets the object it moves (Kill and Complete by that object reach the tween, and it dies with
// it). Every tween starts from the value it finds when its delay has passed, eases out-quad and
// runs on scaled game time unless told otherwise.

#include <concepts>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

class Object;
class Transform;
class World;

// How a rotation tween turns.
enum class RotateMode {
    Fast,           // the shortest way to the end orientation
    FastBeyond360,  // through every degree between the start and end Euler angles (full turns kept)
};

namespace Tweens {

// In the current world unless a target is given (then in the target's world).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
         const Object* target = nullptr);
Sequence NewSequence(const Object* target = nullptr);

Tween Move(Transform& t, Vec3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Arcs to the end position in `jumps` hops `power` high (world y), the hops following the ease.
Tween Jump(Transform& t, Vec3 end, float power, int jumps, float duration);

// Every running tween of the target. Kill stops them (completing them first when asked);
// Complete jumps them to their end (running their completion callbacks unless told not to).
// Each returns how many tweens it reached.
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target, bool withCallbacks = true);
bool IsTweening(const Object& target);

// ---- components that offer a value (interface widgets, renderers) ----
template <class T>
concept HasAlpha = std::derived_from<T, Object> && requires(T& t, float v) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(v);
};
template <class T>
concept HasFillAmount = std::derived_from<T, Object> && requires(T& t, float v) {
    { t.FillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(v);
};
template <class T>
concept HasColor = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept HasAnchoredPosition = std::derived_from<T, Object> && requires(T& t, Vec2 v) {
    { t.AnchoredPosition() } -> std::convertible_to<Vec2>;
    t.SetAnchoredPosition(v);
};

template <HasAlpha T>
Tween Fade(T& target, float end, float duration) {
    return To([&target] { return static_cast<float>(target.Alpha()); },
              [&target](float v) { target.SetAlpha(v); }, end, duration, &target);
}
template <HasFillAmount T>
Tween Fill(T& target, float end, float duration) {
    return To([&target] { return static_cast<float>(target.FillAmount()); },
              [&target](float v) { target.SetFillAmount(v); }, end, duration, &target);
}
template <HasColor T>
Tween ColorTo(T& target, Color end, float duration) {
    return To([&target] { return static_cast<Color>(target.GetColor()); },
              [&target](Color v) { target.SetColor(v); }, end, duration, &target);
}
template <HasAnchoredPosition T>
Tween AnchoredPosition(T& target, Vec2 end, float duration) {
    return To([&target] { return static_cast<Vec2>(target.AnchoredPosition()); },
              [&target](Vec2 v) { target.SetAnchoredPosition(v); }, end, duration, &target);
}

}  // namespace Tweens
}  // namespace platform
