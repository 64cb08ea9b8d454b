/*
 * Turns a size and offset into one four-cornered convex shape.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ShapeList.h"

namespace platform {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& m, ShapeList& out) const {
    Vec2 h = size_ * 0.5f, o = Offset();
    // Mapping each corner separately keeps rotation and skew; a mirroring map reverses their
    // counter-clockwise order.
    out.AddConvex({m.Apply(o + Vec2{-h.x, -h.y}), m.Apply(o + Vec2{h.x, -h.y}), m.Apply(o + Vec2{h.x, h.y}),
                   m.Apply(o + Vec2{-h.x, h.y})});
}

}  // namespace platform
