/*
 * Implements the non-trivial vector, rotation and matrix arithmetic behind transforms, along with
 * damped motion. Angles are in degrees at the interface and radians inside. Rotations are unit
 * quaternions: building, blending and reading them back handle zero lengths and rounding beyond
 * the range of acos and asin explicitly, so these do not produce NaN. Matrices act on column
 * vectors, with translation in the last column. Both SmoothDamp versions share SpringStep and
 * differ in how they limit distance and detect overshoot.
 */
#include "platform/core/Math.h"

namespace platform {

namespace {
// One critically damped spring step for a float or a point: `clamp` limits the change to the target
// by the speed limit, `passed` tells whether the step went past the target (where it then stops).
template <class T, class Clamp, class Passed>
T SpringStep(T current, T target, T& velocity, float smoothTime, float maxSpeed, float deltaTime, Clamp clamp,
             Passed passed) {
    // The floor keeps omega finite. The caller must keep velocity between calls, since each step
    // starts from the value the last one left.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // close to exp(-x)
    // Keeps the real target, because target is overwritten below with a nearer one when the speed
    // limit applies.
    const T goal = target;
    // With maxSpeed 10 and smoothTime 0.5 the spring sees a distance of at most 5, however far
    // away the goal is.
    const T change = clamp(current - target, maxSpeed * smoothTime);
    target = current - change;
    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    // From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.1: decay is about 0.819, change -10
    // and temp -2, so the output is 10 - 12 * 0.819, about 0.17, and the velocity about 3.28.
    T output = target + (change + temp) * decay;
    // Going from 0 to 10 and landing on 10.2 gives 10 and 0.2, the same sign, so the result stops
    // at 10 with no velocity left to swing back.
    if (passed(goal - current, output - goal)) {
        output = goal;
        velocity = T{};
    }
    return output;
}
}  // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    return SpringStep(
        current, target, velocity, smoothTime, maxSpeed, deltaTime,
        [](float change, float max) { return Clamp(change, -max, max); },
        [](float toGoal, float beyond) { return (toGoal > 0) == (beyond > 0); });
}

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Limits the length of the difference rather than each axis, so the speed limit does not bend
    // the direction.
    return SpringStep(current, target, velocity, smoothTime, maxSpeed, deltaTime, &Vec2::ClampMagnitude,
                      [](Vec2 toGoal, Vec2 beyond) { return Dot(toGoal, beyond) > 0; });
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // An axis without direction gives no rotation.
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied to a vector: z first, then x, then y.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // A half turn: about the vertical axis, so that a sprite mirrors instead of going upside down.
        Vec3 axis = Vec3::Up();
        // Turning about the vertical axis would leave a vertical vector where it is, so another
        // axis is used.
        if (std::fabs(Vec3::Dot(axis, a)) > 0.999f) axis = Vec3::Forward();
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Normalising this yields the half angle without trigonometry: at 90 degrees the cross product
    // has length 1 and w is 1, so both become 0.7071. For opposite vectors all four would be near
    // zero, hence the branch above.
    Quat q{c.x, c.y, c.z, 1.0f + d};
    return q.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped. The cap keeps
    // rounding from pushing acos out of its range.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below about 0.16 degrees count as zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the division below loses
    // precision, so a straight blend is normalised instead.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

// Rotates without building a matrix; it expects a unit quaternion, as other lengths would also
// scale the vector.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

namespace {
float Normalise360(float deg) {
    // fmod keeps the sign, so -90 gives -90 and then 270, while 725 gives 5.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle would otherwise come out just below 360, or as 360 itself after
    // rounding.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

// Reads the angles from the rotation matrix entries that Euler's order isolates. The rotation
// survives the round trip but the numbers may not: an x of -30 comes back as 330.
Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    float m02 = 2 * (q.x * q.z + q.y * q.w);
    float m10 = 2 * (q.x * q.y + q.z * q.w);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.x * q.w);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.y * q.w);
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Close to x = 90 or -90 degrees, y and z turn about the same line and cannot be told apart,
    // so z is set to 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Normalise360(ex * Mathf::Rad2Deg), Normalise360(ey * Mathf::Rad2Deg),
            Normalise360(ez * Mathf::Rad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vec3 t, Quat r, Vec3 s) {
    Matrix4x4 out;
    // Each column is where a scaled axis ends up after rotation, so a point is scaled first, then
    // rotated, then moved.
    Vec3 cx = r * Vec3{s.x, 0, 0};
    Vec3 cy = r * Vec3{0, s.y, 0};
    Vec3 cz = r * Vec3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[1][0] = cx.y;
    out.m[2][0] = cx.z;
    out.m[0][1] = cy.x;
    out.m[1][1] = cy.y;
    out.m[2][1] = cy.z;
    out.m[0][2] = cz.x;
    out.m[1][2] = cz.y;
    out.m[2][2] = cz.z;
    out.m[0][3] = t.x;
    out.m[1][3] = t.y;
    out.m[2][3] = t.z;
    return out;
}

// In a product the right-hand matrix acts on the point first, so a parent's matrix belongs on the
// left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Takes the bottom row as 0 0 0 1 and does not divide by w, so it suits affine matrices, not
// projections.
Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as offsets and directions do not depend on position.
Vec3 Matrix4x4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Inverse of the 3x3 part (which may be singular when a scale is zero: then the result maps to 0).
    float a = m[0][0], b = m[0][1], c = m[0][2];
    float d = m[1][0], e = m[1][1], f = m[1][2];
    float g = m[2][0], h = m[2][1], i = m[2][2];
    // Cofactors of the first row; they give the determinant and, divided by it, the first column
    // of the inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // The determinant is the product of the scales, so a very small uniform scale such as 0.00005
    // also counts as singular.
    if (std::fabs(det) < 1e-12f) {
        for (auto& row : r.m)
            for (float& v : row) v = 0;
        r.m[3][3] = 1;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vec3 t{m[0][3], m[1][3], m[2][3]};
    // The translation has to be undone in the inverted space: for scale 2 and translation 10 the
    // inverse is 0.5 * p - 5. MultiplyVector does not read the column that is still to be filled.
    Vec3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

// Precision is whatever the stream already has, as none of these operators sets it.
std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace platform
