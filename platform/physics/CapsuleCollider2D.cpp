/*
 * Reduces a capsule to a core segment and a radius, then maps both into the body's frame.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeList.h"

namespace platform {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::Core(Vec2 center, Vec2 size, CapsuleDirection2D direction, Vec2& a, Vec2& b,
                             float& radius) {
    if (direction == CapsuleDirection2D::Vertical) {
        radius = size.x * 0.5f;
        // Each end gives up one radius to its cap: 0.5 by 1 has radius 0.25 and ends at -0.25 and
        // 0.25. The clamp keeps the ends from crossing when the height is below the width.
        float half = std::max(0.0f, size.y * 0.5f - radius);
        a = center + Vec2{0, -half};
        b = center + Vec2{0, half};
    } else {
        radius = size.y * 0.5f;
        float half = std::max(0.0f, size.x * 0.5f - radius);
        a = center + Vec2{-half, 0};
        b = center + Vec2{half, 0};
    }
}

void CapsuleCollider2D::BuildShapes(const Affine2D& m, ShapeList& out) const {
    Vec2 a, b;
    float r;
    Core(Offset(), size_, direction_, a, b, r);
    // The radius scales with the axis across the capsule.
    float across = direction_ == CapsuleDirection2D::Vertical ? m.ScaleX() : m.ScaleY();
    // Scaling along the capsule only moves the ends apart, so the caps stay round.
    out.AddCapsule(m.Apply(a), m.Apply(b), r * across);
}

}  // namespace platform
