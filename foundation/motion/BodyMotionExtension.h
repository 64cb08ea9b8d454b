#pragma once
// Velocity changes of a 2D body. The step time is the frame's delta time, which inside a physics
// step is the step length; the body's mass never counts.

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace BodyMotionExtension {

void SetVelocityX(platform::Rigidbody2D& body, float x);
void SetVelocityY(platform::Rigidbody2D& body, float y);
// velocity + force x step time, shortened to maxVelocity when longer.
void AddForceLimitVelocity(platform::Rigidbody2D& body, platform::Vec2 force, float maxVelocity);
// Pushes the body away from the point with explosionForce x (1 - distance / radius); nothing at or
// beyond the radius, nor for a body exactly at the centre (it has no direction to go).
void AddExplosionForce(platform::Rigidbody2D& body, float explosionForce, platform::Vec2 explosionPosition,
                       float explosionRadius, platform::ForceMode2D mode = platform::ForceMode2D::Force);
// Steers toward the target at up to maxFollowSpeed, braking by -velocity x brakeMulti while the
// velocity points more than 45 degrees away from the target. Inside restrictRadius the body drifts
// on with its velocity, capped at maxFollowSpeed.
void FollowTarget(platform::Rigidbody2D& body, const platform::Transform& target, float maxFollowSpeed,
                  float brakeMulti, float restrictRadius);
// Vertical velocity toward velY by at most maxDelta; horizontal velocity kept.
void VelocityYTowards(platform::Rigidbody2D& body, float velY, float maxDelta);

// Whether the angle between two vectors is above 45 degrees (0 when either is zero), decided
// without rounding through an arc cosine so that exactly 45 degrees is not above.
bool AngleAbove45(platform::Vec2 a, platform::Vec2 b);

}  // namespace BodyMotionExtension
