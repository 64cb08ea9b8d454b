/*
 * Keeps a polygon's local points, a unit square by default, and maps them through a transform into
 * the shape list.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ShapeList.h"

namespace platform {

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& m, ShapeList& out) const {
    std::vector<Vec2> world;
    world.reserve(points_.size());
    // The offset is added before the transform, so m acts on it too.
    for (Vec2 p : points_) world.push_back(m.Apply(p + Offset()));
    out.AddPolygon(world);
}

}  // namespace platform
