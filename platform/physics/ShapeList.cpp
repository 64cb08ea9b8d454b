/*
 * Turns circles, polygons, edges and capsules into Box2D shapes and leaves out input too small for
 * Box2D to handle. Polygons are first brought to counter-clockwise order; convex ones go to
 * AddConvex whole, concave ones as triangles from ear clipping. AddConvex passes its points
 * through ConvexHull, whose empty result means that no shape is added. Callers therefore get no
 * error for bad input, just fewer shapes or none.
 */
#include "platform/physics/ShapeList.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, 0 on a line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum over the closed path; positive when the points run counter-clockwise.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        // Nearly straight corners have no reliable sign and do not count against convexity.
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Points on an edge or corner give zeros, not mixed signs, and so count as inside. The test
    // works for either winding.
    return !(neg && pos);
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> poly) {
    std::vector<std::vector<Vec2>> out;
    int guard = static_cast<int>(poly.size()) * static_cast<int>(poly.size()) + 8;
    while (poly.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool inside = false;
            for (size_t j = 0; j < n && !inside; ++j) {
                // The ear's own corners would count as inside, and then no ear could ever be cut.
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                inside = PointInTriangle(poly[j], a, b, c);
            }
            if (inside) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; keep what was cut so far
    }
    // The last three vertices form the final triangle. After an early break more than three
    // remain, and that rest is left out.
    if (poly.size() == 3) out.push_back(poly);
    return out;
}

}  // namespace

// Monotone chain: sorts the points, then builds the lower side left to right and the upper side
// back. The sort by x, then y, is what lets one pass per side suffice.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    // Half the linear slop is also the distance at which Box2D welds polygon vertices, so corners
    // that survive here are not merged away later.
    const float weld = 0.5f * b2_linearSlop;
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> unique;
    for (Vec2 p : pts) {
        bool dup = false;
        for (Vec2 q : unique)
            if ((p - q).SqrMagnitude() < weld * weld) {
                dup = true;
                break;
            }
        if (!dup) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    std::vector<Vec2> hull(2 * unique.size());
    size_t k = 0;
    // Popping on a turn of 0 or less also removes points in the middle of a straight side.
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The limit t keeps the upper chain from popping points of the finished lower chain.
    for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0) --k;
        hull[k++] = unique[i - 1];
    }
    // The upper chain ends on the starting point again. For a unit square k is 5 here, and four
    // corners remain.
    hull.resize(k - 1);
    if (hull.size() < 3 || SignedArea(hull) < b2_linearSlop * b2_linearSlop) return {};
    return hull;
}

// Defined here because destroying the unique_ptr elements needs the complete b2Shape, which the
// header only declares.
ShapeList::ShapeList() = default;
ShapeList::~ShapeList() = default;
ShapeList::ShapeList(ShapeList&&) noexcept = default;
ShapeList& ShapeList::operator=(ShapeList&&) noexcept = default;

void ShapeList::AddCircle(Vec2 center, float radius) {
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!(radius > b2_linearSlop) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
    auto s = std::make_unique<b2CircleShape>();
    s->m_p.Set(center.x, center.y);
    s->m_radius = radius;
    shapes_.push_back(std::move(s));
}

void ShapeList::AddConvex(const std::vector<Vec2>& points) {
    std::vector<Vec2> hull = ConvexHull(points);
    if (hull.empty()) return;
    // A fan of pieces sharing the first vertex, each with at most eight vertices.
    for (size_t start = 1; start + 1 < hull.size(); start += b2_maxPolygonVertices - 2) {
        // The next piece starts at the last vertex of this one, so no gap opens. With 10 hull
        // vertices the pieces are 0 to 7, then 0, 7, 8, 9.
        std::vector<b2Vec2> piece{{hull[0].x, hull[0].y}};
        for (size_t i = start; i < hull.size() && piece.size() < static_cast<size_t>(b2_maxPolygonVertices);
             ++i)
            piece.push_back({hull[i].x, hull[i].y});
        if (piece.size() < 3) break;
        std::vector<Vec2> check;
        for (auto& v : piece) check.push_back({v.x, v.y});
        // A thin piece can be degenerate even when the whole hull is not; it is skipped and the
        // fan goes on.
        if (ConvexHull(check).size() < 3) continue;
        auto s = std::make_unique<b2PolygonShape>();
        s->Set(piece.data(), static_cast<int32>(piece.size()));
        shapes_.push_back(std::move(s));
        if (start + piece.size() - 1 >= hull.size()) break;
    }
}

void ShapeList::AddPolygon(const std::vector<Vec2>& points) {
    if (points.size() < 3) return;
    std::vector<Vec2> poly = points;
    // Triangulate takes positive turns for ears, so a clockwise path must be reversed first.
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    if (IsConvex(poly)) {
        AddConvex(poly);
        return;
    }
    for (auto& tri : Triangulate(poly)) AddConvex(tri);
}

void ShapeList::AddEdge(Vec2 a, Vec2 b) {
    if ((b - a).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return;
    auto s = std::make_unique<b2EdgeShape>();
    s->SetTwoSided({a.x, a.y}, {b.x, b.y});
    shapes_.push_back(std::move(s));
}

void ShapeList::AddCapsule(Vec2 a, Vec2 b, float radius) {
    if (!(radius > b2_linearSlop)) return;
    Vec2 axis = b - a;
    float length = axis.Magnitude();
    // With the ends this close one circle is enough, and the division by length below is avoided.
    if (length < b2_linearSlop) {
        AddCircle((a + b) * 0.5f, radius);
        return;
    }
    AddCircle(a, radius);
    AddCircle(b, radius);
    // Sideways offset of the box, as long as the radius. From (0,0) to (2,0) with radius 0.5 it is
    // (0, 0.5), giving corners at y 0.5 and -0.5.
    Vec2 n = Vec2{-axis.y, axis.x} / length * radius;
    AddConvex({a + n, b + n, b - n, a - n});
}

}  // namespace platform
