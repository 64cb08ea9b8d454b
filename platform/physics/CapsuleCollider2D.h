#pragma once
// A capsule collider: a box of `size` whose two ends along `direction` are rounded. A capsule no
// longer than it is wide is a circle.

#include "platform/physics/Collider2D.h"

namespace platform {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void BuildShapes(const Affine2D& toBody, ShapeList& out) const override;

    // The capsule's core segment and radius in local space (shared with the capsule queries).
    static void Core(Vec2 center, Vec2 size, CapsuleDirection2D direction, Vec2& a, Vec2& b, float& radius);

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace platform
