/*
 * Moves objects along chains of cubic curves at a roughly even speed. A mover call places the
 * object at the current time, looks ahead on the curve by one frame's time, and uses the distance
 * found to scale how far the time moves on. The caller keeps time and index between calls and goes
 * on until a mover returns false.
 */
#include "battle/effects/BenzierCore.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// The tangent mover's step per unit of speed.
constexpr float kTangentStep = 0.01041666f;

float FrameTime() {
    return platform::World::Current().GetTime().DeltaTime();
}

Vec2 Flat(const platform::Transform& t) {
    Vec3 p = t.Position();
    return {p.x, p.y};
}

void Place(platform::Transform& t, Vec2 at) {
    t.SetPosition({at.x, at.y, t.Position().z});
}

// Moves `time` on by the frame's time, scaled down by how far that would carry the object.
void Advance(float& time, float dt, float step, float distance) {
    // With a frame of 0.02 s, a step of 0.1 and a look-ahead distance of 0.4, time grows by 0.02 x
    // 0.25 = 0.005. At distance 0 it stays put, which avoids a division by zero.
    if (distance != 0) time += dt * (step / distance);
}

}  // namespace

Vec2 BenzierCore::QuadraticCurve(Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    return Vec2::Lerp(Vec2::Lerp(p1, p2, t), Vec2::Lerp(p2, p3, t), t);
}

Vec2 BenzierCore::CubicCurve(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float t) {
    return Vec2::Lerp(QuadraticCurve(p1, p2, p3, t), QuadraticCurve(p2, p3, p4, t), t);
}

Vec2 BenzierCore::SegmentCurve(const std::vector<Point>& points, int index, float t) {
    const Point& a = points.at(static_cast<size_t>(index));
    const Point& b = points.at(static_cast<size_t>(index) + 1);
    // A segment leaves its first point by c2 and arrives at the next by c1. An index without a
    // following point makes at() throw.
    return CubicCurve(a.p, a.c2, b.c1, b.p, t);
}

bool BenzierCore::MoveLinear(const std::vector<Point>& points, int count, float& time, int& index,
                             float speed, platform::Transform& object) {
    const int usable = std::min(count, static_cast<int>(points.size()));
    // Four points make three segments, so indices 0 to 2 move the object and 3 ends the path.
    if (index < 0 || index >= usable - 1) return false;
    const float dt = FrameTime();
    Place(object, SegmentCurve(points, index, time));
    const float d = (SegmentCurve(points, index, time + dt) - Flat(object)).Magnitude();
    Advance(time, dt, dt * speed, d);
    // The overshoot is dropped and the next call starts the next segment at 0; after the last
    // segment that call returns false.
    if (time > 1) {
        ++index;
        time = 0;
    }
    return true;
}

bool BenzierCore::MoveLinear(const Point& pointA, const Point& pointB, float& time, float speed,
                             platform::Transform& transform) {
    // Time stays above 1 once the curve is done, so the caller must reset it to run the curve
    // again.
    if (time > 1) return false;
    const float dt = FrameTime();
    Place(transform, CubicCurve(pointA.p, pointA.c2, pointB.c1, pointB.p, time));
    const float d =
        (CubicCurve(pointA.p, pointA.c2, pointB.c1, pointB.p, time + dt) - Flat(transform)).Magnitude();
    Advance(time, dt, dt * speed, d);
    return true;
}

bool BenzierCore::MoveLinearTangent(const std::vector<Point>& points, int count, float& time, int& index,
                                    float speed, platform::Transform& object) {
    const int usable = std::min(count, static_cast<int>(points.size()));
    if (index < 0 || index >= usable - 1) return false;
    const float dt = FrameTime();
    const Vec2 next = SegmentCurve(points, index, time);
    // Measured before the object is placed; afterwards the difference would be zero. A tiny
    // difference leaves the rotation as it was.
    const Vec2 way = next - Flat(object);
    if (way.Magnitude() > 1e-6f) object.SetUp({way.x, way.y, 0});
    Place(object, next);
    const float d = (SegmentCurve(points, index, time + dt) - Flat(object)).Magnitude();
    const float timeScale = platform::World::Current().GetTime().TimeScale();
    // The step is a length per call, not per second: speed 6 at time scale 1 gives about 0.0625
    // units.
    Advance(time, dt, speed * kTangentStep * timeScale, d);
    if (time > 1) {
        ++index;
        time = 0;
    }
    return true;
}

Vec3 BenzierCore::GetTangentStart(const std::vector<Point>& points, float speed) {
    if (points.size() < 2) return {};
    const float dt = FrameTime();
    const Vec2 start = SegmentCurve(points, 0, 0);
    const float d = (start - SegmentCurve(points, 0, dt)).Magnitude();
    const float timeScale = platform::World::Current().GetTime().TimeScale();
    // Scaled like a step of MoveLinearTangent, so the result is about as long as that step and
    // isn't a unit vector. A frame time of 0 gives a zero vector.
    const float step = d == 0 ? 0 : dt * speed * kTangentStep * timeScale / d;
    const Vec2 tangent = SegmentCurve(points, 0, step) - start;
    return {tangent.x, tangent.y, 0};
}

void BenzierCore::ConvertUnit01ToWorld(std::vector<Point>& points, const platform::Camera& camera) {
    const float h = camera.OrthographicSize();
    const float w = h * camera.Aspect();
    // With size 5 and aspect 1.6, x from 0 to 1 becomes -8 to 8 and y becomes -5 to 5, around the
    // world's origin. Points are changed in place, so a second call would map them again.
    auto map = [w, h](Vec2& v) { v = {2 * w * v.x - w, 2 * h * v.y - h}; };
    for (Point& point : points) {
        map(point.p);
        map(point.c1);
        map(point.c2);
    }
}
