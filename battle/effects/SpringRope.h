#pragma once
// Draws a rope along a spring joint: a line from the joint's connected anchor (a point of the world)
// to the object's position plus the joint's own anchor, kept up to date every frame.

#include "platform/core/Component.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/LineRenderer.h"

class SpringRope : public platform::Component {
public:
    // Editor values.
    platform::Ref<platform::SpringJoint2D> m_springJoint;
    platform::Ref<platform::LineRenderer> m_line;

    void Start() override;
    void Update() override;
};
