#pragma once
// The steering step of flying monsters (the flight to an attack position, and, with their own
// differences, the ghost's homing and the bat boss's approach): accelerate toward a target point at
// the live move speed s, braking by -velocity x brakeMulti while the velocity points more than 45
// degrees away from it, the speed capped at s.
//   D = target - position, V = velocity, W = unit(D) x s (zero when D is)
//   W += -V x brakeMulti when the angle between V and D is above 45 degrees (0 when either is zero)
//   velocity = V + W x dt, shortened to s

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody2D.h"

namespace SteeringFlight {

// The new velocity for one step of dt seconds.
platform::Vec2 Steer(platform::Vec2 position, platform::Vec2 velocity, platform::Vec2 target, float speed,
                     float brakeMulti, float dt);
// Applies one step to the body.
void Step(platform::Rigidbody2D& body, platform::Vec2 position, platform::Vec2 target, float speed,
          float brakeMulti, float dt);

}  // namespace SteeringFlight
