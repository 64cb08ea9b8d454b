/*
 * Steers a body mostly by reading its velocity, working out a new one and writing it back, so
 * successive calls build on each other. The forces in AddForceLimitVelocity and FollowTarget are
 * multiplied by the delta time alone and so act as accelerations. Only AddExplosionForce hands its
 * push to the body as a force.
 */
#include "foundation/motion/BodyMotionExtension.h"

#include "platform/core/World.h"

using platform::Vec2;

namespace BodyMotionExtension {
void SetVelocityX(platform::Rigidbody2D& body, float x) {
    body.SetVelocity({x, body.Velocity().y});
}

void SetVelocityY(platform::Rigidbody2D& body, float y) {
    body.SetVelocity({body.Velocity().x, y});
}

void AddForceLimitVelocity(platform::Rigidbody2D& body, Vec2 force, float maxVelocity) {
    body.SetVelocity(
        Vec2::ClampMagnitude(body.Velocity() + force * platform::Time::DeltaTime(), maxVelocity));
}

void AddExplosionForce(platform::Rigidbody2D& body, float explosionForce, Vec2 explosionPosition,
                       float explosionRadius, platform::ForceMode2D mode) {
    Vec2 offset = body.Position() - explosionPosition;
    float distance = offset.Magnitude();
    // Past this check both distance and radius are above zero, so the divisions below are defined.
    // Force 10 with radius 4 at distance 1 gives a push of 7.5.
    if (distance >= explosionRadius || distance == 0) return;
    body.AddForce(offset / distance * (explosionForce * (1 - distance / explosionRadius)), mode);
}

// For (1, 0) and (1, 1) the test compares 2 < 2 and is false; for (1, 0) and (1, 2) it compares 2
// < 5 and is true.
bool AngleAbove45(Vec2 a, Vec2 b) {
    double aa = static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y;
    double bb = static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y;
    if (aa == 0 || bb == 0) return false;
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
    // cos(angle) < cos(45) = sqrt(1/2)  <=>  dot <= 0, or 2 dot^2 < |a|^2 |b|^2
    return dot <= 0 || 2 * dot * dot < aa * bb;
}

void FollowTarget(platform::Rigidbody2D& body, const platform::Transform& target, float maxFollowSpeed,
                  float brakeMulti, float restrictRadius) {
    Vec2 v = body.Velocity();
    Vec2 toTarget = Vec2(target.Position()) - body.Position();
    // A zero direction switches off the brake as well as the pull, because AngleAbove45 is false
    // for a zero vector.
    Vec2 dir = toTarget.Magnitude() < restrictRadius ? Vec2{} : toTarget;
    Vec2 force = dir.Normalized() * maxFollowSpeed;
    if (AngleAbove45(dir, v)) force += -v * brakeMulti;
    body.SetVelocity(Vec2::ClampMagnitude(v + force * platform::Time::DeltaTime(), maxFollowSpeed));
}

void VelocityYTowards(platform::Rigidbody2D& body, float velY, float maxDelta) {
    Vec2 v = body.Velocity();
    body.SetVelocity({v.x, platform::Mathf::MoveTowards(v.y, velY, maxDelta)});
}

}  // namespace BodyMotionExtension
