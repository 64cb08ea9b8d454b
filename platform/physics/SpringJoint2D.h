#pragma once
// A spring between a point of this object's body and a point of another body, or a fixed point of
// the world. Every physics step it pushes the two points toward `distance` apart with a damped
// spring: `frequency` oscillations per second and `dampingRatio` (0: it swings on, 1: it settles
// without overshoot). Its stiffness follows the bodies' masses, so light and heavy bodies swing
// alike. Only dynamic bodies are pushed; a body turned by the pull also gets the torque of it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Rigidbody2D;

class SpringJoint2D : public Component {
public:
    // None: connectedAnchor is a point of the world.
    Ref<Rigidbody2D> connectedBody;
    // On this object, in its local space.
    Vec2 anchor{};
    // In the connected body's local space, or a world point without a connected body.
    Vec2 connectedAnchor{};
    float distance = 1;
    // At start, `distance` becomes how far apart the two points are then.
    bool autoConfigureDistance = true;
    float frequency = 1;
    float dampingRatio = 0;

    // The two points in world coordinates.
    Vec2 WorldAnchor() const;
    Vec2 WorldConnectedAnchor() const;

    void Start() override;
    void FixedUpdate() override;

private:
    Rigidbody2D* OwnBody() const;
};

}  // namespace platform
