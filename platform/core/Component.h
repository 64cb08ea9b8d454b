#pragma once
// Behaviour attached to a GameObject. The world calls the life-cycle functions:
//   Awake      once, when the object is first active in the hierarchy (deferred while inactive;
//              a template's or scene's objects awake after their builder has run)
//   OnEnable   after Awake, and whenever the component or its object becomes enabled/active again
//   Start      once, before the component's first Update
//   FixedUpdate, Update, LateUpdate   every physics step / frame while enabled and active; only
//              components whose type overrides them are visited (decided when they are added)
//   OnDisable  when disabled or deactivated, and before OnDestroy
//   OnDestroy  when destroyed (only for components that awoke)
// Failures thrown out of these calls are logged with the object's name; the frame goes on.

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct AnimationEvent;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnAnimationEvent(const AnimationEvent&) {}

    // Routines of this component (they stop with the object's deactivation or destruction).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    bool Awoken() const { return flags_ & kAwoken; }
    bool Started() const { return flags_ & kStarted; }

private:
    friend class GameObject;
    friend class World;
    friend class Transform;

    enum : uint32_t {
        kAwoken = 1u << 0,
        kStarted = 1u << 1,
        kEnabledCalled = 1u << 2,  // OnEnable ran and OnDisable has not yet
        kWantsUpdate = 1u << 3,
        kWantsFixedUpdate = 1u << 4,
        kWantsLateUpdate = 1u << 5,
        kInStartList = 1u << 6,
    };

    // Which per-frame calls a component of type T is visited for (see UpdateFlagsOf below).
    template <class T>
    static constexpr uint32_t UpdateFlagsOf();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    uint32_t flags_ = 0;
};

namespace component_detail {
// The class that declares the no-argument member function a pointer names.
template <class C>
C* DeclaringClass(void (C::*)());

template <class P>
concept OtherThanComponent = !std::is_same_v<P, Component*>;

// T, or a class between Component and T, declares its own no-argument Update (a base's override
// counts: the type inherits it). An Update of another signature hides the virtual one and is no
// override (the animator's Update(float)).
template <class T>
concept OverridesUpdate = requires {
    { DeclaringClass(&T::Update) } -> OtherThanComponent;
};
template <class T>
concept OverridesFixedUpdate = requires {
    { DeclaringClass(&T::FixedUpdate) } -> OtherThanComponent;
};
template <class T>
concept OverridesLateUpdate = requires {
    { DeclaringClass(&T::LateUpdate) } -> OtherThanComponent;
};
}  // namespace component_detail

template <class T>
constexpr uint32_t Component::UpdateFlagsOf() {
    // The overrides are looked up from outside the class: a private or protected one would read as
    // missing and the component would never be called.
    static_assert(
        requires { &T::Update; } && requires { &T::FixedUpdate; } && requires { &T::LateUpdate; },
        "Update, FixedUpdate and LateUpdate overrides must be public");
    return (component_detail::OverridesUpdate<T> ? kWantsUpdate : 0u) |
           (component_detail::OverridesFixedUpdate<T> ? kWantsFixedUpdate : 0u) |
           (component_detail::OverridesLateUpdate<T> ? kWantsLateUpdate : 0u);
}

}  // namespace platform
