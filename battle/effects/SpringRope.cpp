/*
 * Start gives the line its two points and Update rewrites both from the joint, all at depth 0.
 */
#include "battle/effects/SpringRope.h"

#include "platform/core/GameObject.h"

void SpringRope::Start() {
    if (platform::LineRenderer* line = m_line.Get()) line->SetPositionCount(2);
}

void SpringRope::Update() {
    platform::SpringJoint2D* joint = m_springJoint.Get();
    platform::LineRenderer* line = m_line.Get();
    if (!joint || !line) return;
    const platform::Vec2 from = joint->connectedAnchor;
    const platform::Vec3 self = GetTransform().Position();
    line->SetPosition(0, {from.x, from.y, 0});
    // An object at (2, 5) with an anchor of (0, 1) ends the rope at (2, 6).
    line->SetPosition(1, {self.x + joint->anchor.x, self.y + joint->anchor.y, 0});
}
