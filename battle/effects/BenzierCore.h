#pragma once
// Cubic Bezier paths through anchor points: segment i runs from the anchor of point i to the anchor
// of point i + 1, pulled by point i's c2 and point i + 1's c1. The movers place an object on a
// segment at a curve time and advance that time by the frame's game time, so that the object moves
// roughly `speed` along the curve whatever the segment's length; past the end of a segment they go
// on to the next one.

#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

struct Point {
    platform::Vec2 p;   // the anchor
    platform::Vec2 c1;  // control point before the anchor
    platform::Vec2 c2;  // control point after the anchor
};

class BenzierCore {
public:
    BenzierCore() = delete;

    static platform::Vec2 QuadraticCurve(platform::Vec2 p1, platform::Vec2 p2, platform::Vec2 p3, float t);
    static platform::Vec2 CubicCurve(platform::Vec2 p1, platform::Vec2 p2, platform::Vec2 p3,
                                     platform::Vec2 p4, float t);
    // Segment `index` of a path at curve time t.
    static platform::Vec2 SegmentCurve(const std::vector<Point>& points, int index, float t);

    // False once `index` has passed the last segment of the first `count` points; otherwise places
    // the object and advances `time` (and `index` past a segment's end).
    static bool MoveLinear(const std::vector<Point>& points, int count, float& time, int& index, float speed,
                           platform::Transform& object);
    // One segment from A to B; false once `time` is past 1.
    static bool MoveLinear(const Point& pointA, const Point& pointB, float& time, float speed,
                           platform::Transform& transform);
    // Like MoveLinear, with the object's up axis turned along the way it moves, and a step that
    // follows the game's time scale.
    static bool MoveLinearTangent(const std::vector<Point>& points, int count, float& time, int& index,
                                  float speed, platform::Transform& object);
    // The first step along the path's first segment (zero for fewer than two points).
    static platform::Vec3 GetTangentStart(const std::vector<Point>& points, float speed);
    // Maps a path given in 0..1 screen units onto the camera's view around the origin (the camera's
    // own position is not added).
    static void ConvertUnit01ToWorld(std::vector<Point>& points, const platform::Camera& camera);
};
