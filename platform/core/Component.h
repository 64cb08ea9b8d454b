#pragma once
// Behaviour attached to a GameObject. The world calls the life-cycle functions:
//   Awake      once, when the object is first active in the hierarchy (deferred while inactive;
//              a template's or scene's objects awake after their builder has run)
//   OnEnable   after Awake, and whenever the component or its object becomes enabled/active again
//   Start      once, before the component's first Update
//   FixedUpdate, Update, LateUpdate   every physics step / frame while enabled and active
//   OnDisable  when disabled or deactivated, and before OnDestroy
//   OnDestroy  when destroyed (only for components that awoke)
// Failures thrown out of these calls are logged with the object's name; the frame goes on.

#include <string>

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
    virtual void Update() { flags_ &= ~kWantsUpdate; }
    virtual void FixedUpdate() { flags_ &= ~kWantsFixedUpdate; }
    virtual void LateUpdate() { flags_ &= ~kWantsLateUpdate; }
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

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    uint32_t flags_ = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate;
};

}  // namespace platform
