#pragma once
// A rectangle collider: size and offset in the object's local space.

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    void BuildShapes(const Affine2D& toBody, ShapeList& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace platform
