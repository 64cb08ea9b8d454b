/*
 * Holds the settings and motion of a 2D body and mirrors them into a Box2D body while one exists.
 * Setters store the value first and touch body_ when it is set, so calls made before enabling or
 * after disabling are still kept in the fields. Enabling hands the component to the PhysicsWorld
 * service, and disabling or destruction takes it out again through physics_. Position and rotation
 * are not stored here: they are read from and written to the transform. Angles are degrees at this
 * interface and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// A component that is destroyed while registered must leave the physics world, which would
// otherwise keep a pointer to it.
Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    GetWorld().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    switch (type) {
        case RigidbodyType2D::Dynamic:
            body_->SetType(b2_dynamicBody);
            break;
        case RigidbodyType2D::Kinematic:
            body_->SetType(b2_kinematicBody);
            break;
        case RigidbodyType2D::Static:
            body_->SetType(b2_staticBody);
            break;
    }
    // Box2D recomputes the mass from the fixtures when the type changes, so the configured mass
    // has to be applied after SetType.
    physics_->ApplyMass(*this);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // A NaN or infinite component drops the whole call and the old velocity stays; one such value
    // would spread through the solver to touching bodies.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    // Box2D's fixed rotation only takes the inertia away: a spin given to it would still turn it.
    angularVelocity_ = FreezesRotation() ? 0.0f : degreesPerSecond;
    if (body_) body_->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
}

void Rigidbody2D::SetMass(float mass) {
    // The floor keeps mass_ positive, so AddForce can divide by it. A NaN fails the comparison and
    // also ends up as 1e-6.
    mass_ = mass > 1e-6f ? mass : 1e-6f;
    if (body_) physics_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body is not integrated, so without waking it the new gravity would have no
        // effect until something else touched it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(uint32_t constraints) {
    // The mask drops unknown bits.
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    if (FreezesRotation()) angularVelocity_ = 0;
    if (!body_) return;
    body_->SetFixedRotation(FreezesRotation());
    // SetFixedRotation also makes Box2D recompute the mass from the fixtures, so this call must
    // follow it.
    physics_->ApplyMass(*this);
    b2Vec2 v = body_->GetLinearVelocity();
    if (FreezesX()) v.x = 0;
    if (FreezesY()) v.y = 0;
    body_->SetLinearVelocity(v);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (!body_) {
        // Without a body an impulse goes straight into the stored velocity: 6 on a mass of 2 adds
        // 3. A continuous force has no step to act in and is dropped.
        if (mode == ForceMode2D::Impulse && type_ == RigidbodyType2D::Dynamic) velocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque * Mathf::Deg2Rad, true);
    else
        body_->ApplyTorque(torque * Mathf::Deg2Rad, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    // Box2D does not move static bodies by velocity, so they are teleported at once. For the other
    // types only the target is recorded, and a later call before the step replaces it.
    if (type_ == RigidbodyType2D::Static) {
        SetPosition(position);
        return;
    }
    hasMove_ = true;
    moveTarget_ = position;
}

Vec2 Rigidbody2D::Position() const {
    Vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 position) {
    Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({position.x, position.y, p.z});
}

// Takes the angle of the local x axis on screen. When the object is turned over, as by 180 degrees
// about y, right is (-1, 0) and up (0, 1); the cross product is -1, so right is negated and the
// result is 0 instead of 180.
float Rigidbody2D::Rotation() const {
    Vec3 right = GetTransform().Rotation() * Vec3::Right();
    Vec3 up = GetTransform().Rotation() * Vec3::Up();
    bool mirrored = right.x * up.y - right.y * up.x < 0;
    return (mirrored ? std::atan2(-right.y, -right.x) : std::atan2(right.y, right.x)) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    // Only the difference is applied, about the world z axis and on the left of the current
    // rotation, so a flip or tilt out of the plane survives.
    float delta = degrees - Rotation();
    GetTransform().SetRotation(Quat::AngleAxis(delta, Vec3::Forward()) * GetTransform().Rotation());
}

}  // namespace platform
