/*
 * Computes the new velocity in Steer without touching the body; Step reads the old velocity and
 * writes the result.
 */
#include "enemies/nodes/SteeringFlight.h"

#include "foundation/motion/BodyMotionExtension.h"

using platform::Vec2;

namespace SteeringFlight {

Vec2 Steer(Vec2 position, Vec2 velocity, Vec2 target, float speed, float brakeMulti, float dt) {
    const Vec2 toTarget = target - position;
    Vec2 force = toTarget.SqrMagnitude() > 0 ? toTarget.Normalized() * speed : Vec2{};
    // With speed 4, brake 0.3, dt 0.5, velocity (2, 0) and the target straight up, the angle is 90
    // degrees: the force is (-0.6, 4) and the new velocity (1.7, 2), below the cap.
    if (BodyMotionExtension::AngleAbove45(velocity, toTarget)) force += -velocity * brakeMulti;
    Vec2 next = velocity + force * dt;
    if (next.SqrMagnitude() > speed * speed) {
        const float length = next.Magnitude();
        next = length > 0 ? next * (speed / length) : next;
    }
    return next;
}

void Step(platform::Rigidbody2D& body, Vec2 position, Vec2 target, float speed, float brakeMulti, float dt) {
    body.SetVelocity(Steer(position, body.Velocity(), target, speed, brakeMulti, dt));
}

}  // namespace SteeringFlight
