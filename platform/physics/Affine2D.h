#pragma once
// A 2D affine map (x, y) -> (a x + b y + tx, c x + d y + ty): how a collider's local space lies in
// its body's frame, with scale, mirroring and offsets of child objects baked in.

#include <cmath>

#include "platform/core/Math.h"

namespace platform {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Lengths of the images of the unit axes.
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }
    bool Mirrors() const { return Determinant() < 0; }
    // A near-zero scale on either axis: the shape is left out.
    bool Degenerate() const {
        return ScaleX() < 1e-4f || ScaleY() < 1e-4f || std::fabs(Determinant()) < 1e-8f;
    }

    bool NearlyEquals(const Affine2D& o, float eps = 1e-5f) const {
        return std::fabs(a - o.a) < eps && std::fabs(b - o.b) < eps && std::fabs(c - o.c) < eps &&
               std::fabs(d - o.d) < eps && std::fabs(tx - o.tx) < eps && std::fabs(ty - o.ty) < eps;
    }
};

}  // namespace platform
