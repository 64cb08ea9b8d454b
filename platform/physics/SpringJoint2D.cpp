/*
 * Computes a damped spring force between two anchor points and applies it to the dynamic bodies at
 * its ends. Start may measure the rest length once; after that FixedUpdate reads both anchors
 * afresh, derives stiffness and damping from the masses, and pushes the ends in opposite
 * directions. The force lasts for one step, so it has to be renewed in each FixedUpdate.
 */
#include "platform/physics/SpringJoint2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

bool Pushable(const Rigidbody2D* body) {
    return body && body->BodyType() == RigidbodyType2D::Dynamic && body->Simulated() && body->Mass() > 0;
}

// Velocity of a body's point, its spin included.
Vec2 PointVelocity(const Rigidbody2D* body, Vec2 point) {
    // No body means a fixed world point, which has no velocity.
    if (!body) return {};
    Vec2 r = point - body->Position();
    float spin = body->AngularVelocity() * Mathf::Deg2Rad;
    return body->Velocity() + Vec2{-spin * r.y, spin * r.x};
}

// Pushes a body at one of its points: the force at its centre and the torque about it.
void Push(Rigidbody2D& body, Vec2 point, Vec2 force) {
    body.AddForce(force);
    if (body.FreezesRotation()) return;
    Vec2 r = point - body.Position();
    // AddTorque converts from degrees to radians, so the factor here cancels that and Box2D gets
    // the plain cross product.
    body.AddTorque((r.x * force.y - r.y * force.x) * Mathf::Rad2Deg);
}

}  // namespace

Rigidbody2D* SpringJoint2D::OwnBody() const {
    return GetGameObject().GetComponentInParent<Rigidbody2D>();
}

Vec2 SpringJoint2D::WorldAnchor() const {
    Vec3 p = GetTransform().TransformPoint({anchor.x, anchor.y, 0});
    return {p.x, p.y};
}

Vec2 SpringJoint2D::WorldConnectedAnchor() const {
    Rigidbody2D* other = connectedBody.Get();
    if (!other) return connectedAnchor;
    Vec3 p = other->GetTransform().TransformPoint({connectedAnchor.x, connectedAnchor.y, 0});
    return {p.x, p.y};
}

void SpringJoint2D::Start() {
    if (autoConfigureDistance) distance = (WorldConnectedAnchor() - WorldAnchor()).Magnitude();
}

void SpringJoint2D::FixedUpdate() {
    Rigidbody2D* own = OwnBody();
    Rigidbody2D* other = connectedBody.Get();
    const bool pushOwn = Pushable(own);
    const bool pushOther = Pushable(other) && other != own;
    if (!(pushOwn || pushOther) || !(frequency > 0)) return;

    const Vec2 a = WorldAnchor();
    const Vec2 b = WorldConnectedAnchor();
    const Vec2 d = b - a;
    const float length = d.Magnitude();
    // Coinciding points give no direction to push in, and the division below would fail.
    if (!(length > 1e-6f) || !std::isfinite(length)) return;
    const Vec2 n = d / length;

    // The mass the spring moves: both bodies together, or the one that can move.
    float mass = 0;
    // The reduced mass of the pair: 1 and 3 give 0.75.
    if (pushOwn && pushOther)
        mass = own->Mass() * other->Mass() / (own->Mass() + other->Mass());
    else
        mass = pushOwn ? own->Mass() : other->Mass();
    const float omega = 2 * Mathf::PI * frequency;
    // From omega squared = stiffness / mass. Mass 1 at frequency 1 gives about 39.5.
    const float stiffness = mass * omega * omega;
    const float damping = 2 * mass * dampingRatio * omega;

    const float stretch = length - distance;
    // Positive while the points move apart, so damping then adds to the pull; negative while they
    // approach.
    const float closing = Vec2::Dot(PointVelocity(other, b) - PointVelocity(own, a), n);
    // Points from a to b when stretched and reverses when the spring is shorter than its rest
    // length.
    const Vec2 pull = n * (stiffness * stretch + damping * closing);
    if (pushOwn) Push(*own, a, pull);
    if (pushOther) Push(*other, b, pull * -1.0f);
}

}  // namespace platform
