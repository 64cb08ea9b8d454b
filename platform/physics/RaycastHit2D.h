#pragma once
// One hit of a ray or shape cast. Reads false when nothing was hit.

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;     // where the ray or the moving shape first touches the collider
    Vec2 normal;    // surface normal there, facing the caster
    Vec2 centroid;  // the cast shape's centre at the moment of the hit (the point for rays)
    float distance = 0;
    float fraction = 0;  // distance / cast length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* Rigidbody() const;
    Transform* GetTransform() const;
};

}  // namespace platform
