/*
 * Turns a list of points into separate segments, one per neighbouring pair.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeList.h"

namespace platform {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2D& m, ShapeList& out) const {
    // Adding 1 to i avoids size() - 1 wrapping around on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        out.AddEdge(m.Apply(points_[i] + Offset()), m.Apply(points_[i + 1] + Offset()));
}

}  // namespace platform
