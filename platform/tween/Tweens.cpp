/*
 * Builds tween cores from two closures, begin to capture the start value and apply to write the
 * blended one, and hands them to the TweenSystem of the target's world. Position and scale helpers
 * go through To and Make; Rotation and Jump build their cores directly because they blend in their
 * own way. The closures hold plain references to the transform, so the core also carries the
 * target's life handle. Kill, Complete and IsTweening treat a world without the system as one
 * without tweens.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace platform::Tweens {
namespace {

// A null target fails both casts and ends at the current world, as does an object that is neither
// a component nor a game object.
World& WorldOf(const Object* target) {
    if (auto* c = dynamic_cast<const Component*>(target)) return c->GetWorld();
    if (auto* g = dynamic_cast<const GameObject*>(target)) return g->GetWorld();
    return World::Current();
}

// Negative, infinite and NaN durations all become 0, so -2 gives a tween of no length.
float Seconds(float s) {
    return std::isfinite(s) && s > 0 ? s : 0.0f;
}

// The factor is not clamped: an ease that overshoots to 1.1 takes 10 to 20 as far as 21, and
// incremental loops depend on factors above 1.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Progress of a loop, continued by every finished loop of an incremental tween.
float Progress(const detail::TweenCore& c, float eased, int loop) {
    // Halfway through loop 2 (the third) this gives 2.5, so a tween from 0 to 10 stands at 25 when
    // its loops are incremental.
    return c.loopType == LoopType::Incremental ? eased + static_cast<float>(loop) : eased;
}

std::shared_ptr<detail::TweenCore> NewCore(float duration, const Object* target) {
    auto core = std::make_shared<detail::TweenCore>();
    core->duration = Seconds(duration);
    if (target) {
        core->target = target;
        // Lets TargetGone notice a destroyed target without following the raw pointer.
        core->targetLife = target->LifeHandle();
    }
    return core;
}

template <class V>
Tween Make(std::function<V()> getter, std::function<void(V)> setter, V end, float duration,
           const Object* target) {
    // An empty function would otherwise throw only when the tween first moves, far from the call
    // that made it.
    if (!getter || !setter) throw std::invalid_argument("A tween needs both a getter and a setter");
    struct Values {
        V from{};
        V end;
    };
    // Shared because begin writes the start value that apply reads, and because std::function
    // needs closures that can be copied.
    auto values = std::make_shared<Values>(Values{V{}, end});
    auto core = NewCore(duration, target);
    core->begin = [values, getter = std::move(getter)](detail::TweenCore&) { values->from = getter(); };
    core->apply = [values, setter = std::move(setter)](detail::TweenCore& c, float eased, int loop) {
        setter(Mix(values->from, values->end, Progress(c, eased, loop)));
    };
    return WorldOf(target).Service<TweenSystem>().Add(std::move(core));
}

Tween Rotation(Transform& t, Vec3 endEuler, float duration, RotateMode mode, bool local) {
    auto core = NewCore(duration, &t);
    // Blends the angles as plain numbers, so going from 0 to 720 passes 360 halfway and makes two
    // full turns.
    if (mode == RotateMode::FastBeyond360) {
        auto from = std::make_shared<Vec3>();
        core->begin = [from, &t, local](detail::TweenCore&) {
            *from = local ? t.LocalEulerAngles() : t.EulerAngles();
        };
        core->apply = [from, &t, endEuler, local](detail::TweenCore& c, float eased, int loop) {
            Vec3 e = Mix(*from, endEuler, Progress(c, eased, loop));
            if (local)
                t.SetLocalEulerAngles(e);
            else
                t.SetEulerAngles(e);
        };
    } else {
        auto from = std::make_shared<Quat>();
        // A quaternion keeps the orientation but not the number of turns: an end of 720 degrees is
        // the same as 0 here. Use FastBeyond360 where whole turns matter.
        Quat to = Quat::Euler(endEuler);
        core->begin = [from, &t, local](detail::TweenCore&) {
            *from = local ? t.LocalRotation() : t.Rotation();
        };
        core->apply = [from, &t, to, local](detail::TweenCore&, float eased, int) {
            Quat q = Quat::Slerp(*from, to, eased);
            if (local)
                t.SetLocalRotation(q);
            else
                t.SetRotation(q);
        };
    }
    return t.GetWorld().Service<TweenSystem>().Add(std::move(core));
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
         const Object* target) {
    return Make<float>(std::move(getter), std::move(setter), end, duration, target);
}
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration,
         const Object* target) {
    return Make<Vec2>(std::move(getter), std::move(setter), end, duration, target);
}
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration,
         const Object* target) {
    return Make<Vec3>(std::move(getter), std::move(setter), end, duration, target);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
         const Object* target) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration, target);
}

Sequence NewSequence(const Object* target) {
    Sequence s = WorldOf(target).Service<TweenSystem>().NewSequence();
    // The target has already chosen the world; this also makes the sequence reachable through Kill
    // and Complete by that object.
    if (target) s.SetTarget(target);
    return s;
}

Tween Move(Transform& t, Vec3 end, float duration) {
    return To([&t] { return t.Position(); }, [&t](Vec3 p) { t.SetPosition(p); }, end, duration, &t);
}

Tween MoveX(Transform& t, float end, float duration) {
    return To([&t] { return t.Position().x; },
              [&t](float x) {
                  // The position is read anew at each write and only x is replaced, so a MoveY on
                  // the same transform can run alongside.
                  Vec3 p = t.Position();
                  p.x = x;
                  t.SetPosition(p);
              },
              end, duration, &t);
}

Tween MoveY(Transform& t, float end, float duration) {
    return To([&t] { return t.Position().y; },
              [&t](float y) {
                  Vec3 p = t.Position();
                  p.y = y;
                  t.SetPosition(p);
              },
              end, duration, &t);
}

Tween LocalMove(Transform& t, Vec3 end, float duration) {
    return To([&t] { return t.LocalPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, end, duration, &t);
}

Tween Scale(Transform& t, Vec3 end, float duration) {
    return To([&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, end, duration, &t);
}

Tween Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

Tween Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    return Rotation(t, endEuler, duration, mode, false);
}

Tween LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    return Rotation(t, endEuler, duration, mode, true);
}

Tween Jump(Transform& t, Vec3 end, float power, int jumps, float duration) {
    auto core = NewCore(duration, &t);
    auto from = std::make_shared<Vec3>();
    // Zero hops would keep the arc's phase at 0 and leave a flat slide, so at least one is made.
    int hops = jumps < 1 ? 1 : jumps;
    core->begin = [from, &t](detail::TweenCore&) { *from = t.Position(); };
    core->apply = [from, &t, end, power, hops](detail::TweenCore&, float eased, int) {
        Vec3 p = Mix(*from, end, eased);
        float h = eased * static_cast<float>(hops);
        // The fraction of h is the phase within the current hop. Outside 0 to 1 it is pinned to 0,
        // otherwise an ease overshooting to 1.05 with two hops (h = 2.1) would start a third.
        float f = eased >= 1.0f || eased <= 0.0f ? 0.0f : h - std::floor(h);
        // A parabola that is 0 at both ends of a hop and peaks at power in its middle: with two
        // hops, eased 0.25 gives f = 0.5 and 4 * 0.5 * 0.5 = 1 times power.
        p.y += power * 4.0f * f * (1.0f - f);
        t.SetPosition(p);
    };
    return t.GetWorld().Service<TweenSystem>().Add(std::move(core));
}

int Kill(const Object& target, bool complete) {
    // The world is found by the same rule as when the tween was made, which is how the two meet.
    auto* system = WorldOf(&target).TryService<TweenSystem>();
    return system ? system->Kill(target, complete) : 0;
}

int Complete(const Object& target, bool withCallbacks) {
    auto* system = WorldOf(&target).TryService<TweenSystem>();
    return system ? system->Complete(target, withCallbacks) : 0;
}

bool IsTweening(const Object& target) {
    auto* system = WorldOf(&target).TryService<TweenSystem>();
    return system && system->IsTweening(target);
}

}  // namespace platform::Tweens
