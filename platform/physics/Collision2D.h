#pragma once
// What a solid contact callback receives: seen from the receiving side, `collider` is the other
// collider and `otherCollider` the receiver's own (the engine convention game code is written for).

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider toward the receiver
    float separation = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    Rigidbody2D* otherRigidbody = nullptr;
    Vec2 relativeVelocity;                 // the other body's velocity minus the receiver's
    std::vector<ContactPoint2D> contacts;  // empty on exit

    GameObject* GetGameObject() const;  // the other collider's object
    Transform* GetTransform() const;
    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace platform
