#pragma once
// An open line of segments (two-sided), for ground lines and walls.

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void BuildShapes(const Affine2D& toBody, ShapeList& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace platform
