#pragma once
// The Box2D shapes of one collider in its body's frame, checked so that Box2D never sees a
// degenerate polygon (it would silently replace it by a unit box).

#include <memory>
#include <vector>

#include "platform/core/Math.h"

class b2Shape;

namespace platform {

class ShapeList {
public:
    ShapeList();
    ~ShapeList();
    ShapeList(ShapeList&&) noexcept;
    ShapeList& operator=(ShapeList&&) noexcept;

    void AddCircle(Vec2 center, float radius);
    // Convex hull of the points (split into pieces of at most eight vertices).
    void AddConvex(const std::vector<Vec2>& points);
    // A simple polygon, convex or not (concave ones are cut into triangles).
    void AddPolygon(const std::vector<Vec2>& points);
    void AddEdge(Vec2 a, Vec2 b);
    // The segment a-b swept by a circle: two end circles and the box between them.
    void AddCapsule(Vec2 a, Vec2 b, float radius);

    const std::vector<std::unique_ptr<b2Shape>>& Shapes() const { return shapes_; }
    bool Empty() const { return shapes_.empty(); }

private:
    std::vector<std::unique_ptr<b2Shape>> shapes_;
};

// Convex hull (counter-clockwise, near-duplicate points welded); empty when the points span no area.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

}  // namespace platform
