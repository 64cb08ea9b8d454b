/*
 * Maps a circle's centre into the body's frame and scales its radius.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeList.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& m, ShapeList& out) const {
    // Radius 0.5 under scales 2 and 3 gives 1.5.
    out.AddCircle(m.Apply(Offset()), radius_ * std::max(m.ScaleX(), m.ScaleY()));
}

}  // namespace platform
