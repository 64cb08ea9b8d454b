#pragma once
// A circle collider; under a non-uniform scale the radius follows the larger axis.

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShapes(const Affine2D& toBody, ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
