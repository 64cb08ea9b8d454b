#pragma once
// Base of the five collider kinds. A collider belongs to the body on its own object or its nearest
// ancestor, else to a static body of its own. Its shape follows the object's world scale and
// mirroring; a scale near zero leaves the shape out until it grows again. Disabling the collider (or
// its object) ends its contacts with exit; enabling it while overlapping gives enter again.
//
// Solids come to rest about 0.015 m apart (Box2D's polygon skin), while triggers are tested against
// the true outlines: a contact trigger the exact size of a solid never fires against a solid that
// solid only touches (a wall, the ground). Make such a trigger a little larger than its solid.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Affine2D.h"

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;
class ShapeList;

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& Material() const { return material_; }
    void SetMaterial(PhysicsMaterial2D material);

    // The body this collider moves with (nullptr for a collider without one, which is static).
    Rigidbody2D* AttachedRigidbody() const { return owner_; }
    // World-space bounding box of the current shape (empty rectangle when there is none).
    Rect Bounds() const;
    bool OverlapPoint(Vec2 point) const;

    // Creation order: queries return colliders in this order.
    uint64_t CreationIndex() const { return creationIndex_; }

    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }

    // The collider's shapes in its object's local space, transformed into a body's frame.
    virtual void BuildShapes(const Affine2D& toBody, ShapeList& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Kind-specific values changed: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_{};
    PhysicsMaterial2D material_{};
    uint64_t creationIndex_;

    // Owned by the physics world.
    PhysicsWorld* physics_ = nullptr;
    Rigidbody2D* owner_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own static body when no Rigidbody2D carries the collider
    std::vector<b2Fixture*> fixtures_;
    Affine2D builtAffine_{};
    bool shapeDirty_ = true;
    uint64_t syncedVersion_ = 0;
    int builtLayer_ = -1;
};

}  // namespace platform
