#pragma once
// A 2D physics body on a scene object. Colliders on the object and its children (down to the next
// body) form its shape. The body follows the transform when code moves it (a teleport before the
// next step) and writes its pose back to the transform after every step.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace platform {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Bit flags; freezing x or y is emulated (Box2D only knows fixed rotation).
struct RigidbodyConstraints2D {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1;
    static constexpr uint32_t FreezePositionY = 2;
    static constexpr uint32_t FreezePosition = 3;
    static constexpr uint32_t FreezeRotation = 4;
    static constexpr uint32_t FreezeAll = 7;
};

enum class ForceMode2D { Force, Impulse };

enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // Kinematic when true, dynamic when false.
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise; held at 0 while the rotation is frozen.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);
    bool FreezesX() const { return constraints_ & RigidbodyConstraints2D::FreezePositionX; }
    bool FreezesY() const { return constraints_ & RigidbodyConstraints2D::FreezePositionY; }
    bool FreezesRotation() const { return constraints_ & RigidbodyConstraints2D::FreezeRotation; }

    // A body that is not simulated neither moves nor touches anything, and queries skip it.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    CollisionDetectionMode2D CollisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    // Force: acts during the next physics step. Impulse: changes the velocity at once (impulse / mass).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body moves to the point during the next physics step (velocity-driven, so it pushes and
    // touches what lies on the way); its own velocity is restored after that step.
    void MovePosition(Vec2 position);

    // The pose is the transform's: reading gives the world position (x, y) and the angle about z;
    // setting moves the transform, which teleports the body before the next step.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    // The Box2D body while the component is enabled on an active object, else nullptr.
    b2Body* Body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    Vec2 velocity_{};            // kept while there is no Box2D body
    float angularVelocity_ = 0;  // degrees per second, likewise

    // Owned by the physics world.
    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    uint64_t syncedVersion_ = 0;  // transform version the body was last matched to
    Vec2 syncedPosition_{};
    float syncedAngle_ = 0;  // radians
    bool hasMove_ = false;
    Vec2 moveTarget_{};
    bool massDirty_ = true;
};

}  // namespace platform
