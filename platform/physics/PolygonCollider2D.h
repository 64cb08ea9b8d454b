#pragma once
// A polygon collider from one closed path of points (local space, offset added); concave paths are
// cut into convex pieces.

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void BuildShapes(const Affine2D& toBody, ShapeList& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace platform
