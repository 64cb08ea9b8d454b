/*
 * Value types and scalar helpers for 2D and 3D geometry, colours and transforms; they hold no
 * shared state, so calls may come in any order. The scalar helpers come first because the vector
 * and colour types build on their clamping and degree conversion. Vec2 and Vec3 convert into each
 * other implicitly, which lets flat and spatial code mix at the price of a dropped z. Quat and
 * Matrix4x4 take Vec3 values for their axes, angles, offsets and scales. Plain operators do not
 * guard their input, so dividing a vector by zero follows float rules, while normalising and
 * stepping check for zero or tiny lengths.
 */
#pragma once
// Small vector, quaternion, colour and rectangle types the game and the platform share.
// Angles in the public helpers are degrees; quaternions rotate in 3D, drawing projects onto the plane.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace platform {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not a general tolerance: added to 1.0f it vanishes. Approximately
// uses it as a floor for values near zero.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The lower bound is tested first, so lo wins if the bounds are swapped. NaN fails both
// comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// t is clamped, so the result stays between the ends: Lerp(10, 20, 1.5) gives 20. LerpUnclamped
// continues past them and gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// The ends may be in descending order: InverseLerp(10, 0, 2) is -8 / -10 = 0.8. Equal ends would
// divide by zero, so they give 0.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Sign of 0 is 1, as the game's facing code expects.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Abs(float v) {
    return std::fabs(v);
}
// Returning the target itself once it is within reach ends the movement exactly, with no jitter
// around it. A negative maxDelta moves away from the target instead.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// The tolerance grows with the larger operand, about one part in a million, so 1000000 and
// 1000000.5 match. Near zero that share shrinks to nothing, and the Epsilon floor is what lets 0
// equal 0 under the strict comparison; 0 and 0.000001 still differ.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Using floor rather than truncation makes negative input wrap upwards: Repeat(-30, 360) is -30 +
// 360 = 330. The clamp absorbs rounding error, so a result equal to length is possible. A length
// of zero yields NaN.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle wave: PingPong(5, 3) wraps to 5 within 6,
// then 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The shortest signed turn, in (-180, 180]. From 350 to 10 the difference -340 wraps to 20; from
// 10 to 350 it is 340, which becomes -20. An exact half turn stays +180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. As
// in the two functions below, the value must fit an int, since the cast is undefined otherwise.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// The floor matters for negative values: -1.5 gives -2, where a bare cast would give -1.
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
// One step of a critically damped spring from `current` towards `target`: `currentVelocity` carries
// the spring's speed from call to call, `smoothTime` is roughly the time to arrive, `maxSpeed` limits
// the speed (Infinity: no limit). It never overshoots the target.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
}  // namespace Mathf

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of the components, with no tolerance; computed positions are better
    // compared by distance.
    constexpr bool operator==(const Vec2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Vectors no longer than 1e-5 become zero rather than being divided by a tiny length, so
    // callers must expect a zero direction.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 d = target - current;
        float m = d.Magnitude();
        // The zero test matters when maxDelta is negative: a length of 0 is then not below it, and
        // the division would produce NaN.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Signed angle in degrees from a to b, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b) {
        // The cross product is proportional to the sine and the dot product to the cosine, by the
        // same factor, so neither vector needs unit length. From (1, 0) to (0, 1) they are 1 and
        // 0, giving 90.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Mathf::Rad2Deg;
    }
    // Unsigned angle in degrees between a and b (0 to 180; 0 when either is zero).
    static float Angle(Vec2 a, Vec2 b) { return std::fabs(SignedAngle(a, b)); }
    // The vector, shortened to `maxLength` when longer.
    static Vec2 ClampMagnitude(Vec2 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        // Comparing squares avoids the root for vectors already short enough. For (3, 4) and a
        // limit of 2, 25 exceeds 4, so the vector is scaled by 2 / 5 to (1.2, 1.6).
        if (sqr <= maxLength * maxLength) return v;
        float length = std::sqrt(sqr);
        return length > 0 ? v * (maxLength / length) : v;
    }
    // Mathf::SmoothDamp for a point: the spring moves along the line to the target, and `maxSpeed`
    // limits the speed of the whole vector.
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                           float deltaTime);
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
    // Drops z silently. In mixed arithmetic the left operand decides the type: Vec2 + Vec3 is a
    // Vec2, while Vec3 + Vec2 keeps z.
    constexpr operator Vec2() const { return {x, y}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the operands flips the sign. Right cross Up gives Forward.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};
inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// Unit quaternion; Euler angles follow the engine convention (z, then x, then y, in degrees).
struct Quat {
    // Defaults to the identity, no rotation, rather than to four zeros, which would not be a unit
    // quaternion.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Shortest rotation taking `from` to `to`; exactly opposite vectors turn 180 degrees about the
    // vertical axis (or about z when the vectors themselves are vertical).
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static float Angle(Quat a, Quat b);
    static Quat Slerp(Quat a, Quat b, float t);
    // Negating the vector part inverts the rotation only at unit length; normalise first if q may
    // have drifted.
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Vec3 EulerAngles() const;  // each in [0, 360)
    Quat Normalized() const;
    Quat operator*(Quat o) const {
        // The Hamilton product, which is not commutative. The result is not renormalised, so
        // rounding error builds up over long chains of products.
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
    // Compares components, so q and -q count as different although they describe the same
    // rotation.
    constexpr bool operator==(const Quat&) const = default;
};

struct Color {
    // Defaults to opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Multiplies alpha as well and does not clamp, so channels above 1 persist until converted to
    // bytes.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    // Clamping first keeps the cast within a byte, and adding 0.5 turns its truncation into
    // rounding: 0.5 becomes 127.5 + 0.5 = 128. Values from FromBytes therefore return to the same
    // byte.
    uint8_t R8() const { return static_cast<uint8_t>(Mathf::Clamp01(r) * 255.0f + 0.5f); }
    uint8_t G8() const { return static_cast<uint8_t>(Mathf::Clamp01(g) * 255.0f + 0.5f); }
    uint8_t B8() const { return static_cast<uint8_t>(Mathf::Clamp01(b) * 255.0f + 0.5f); }
    uint8_t A8() const { return static_cast<uint8_t>(Mathf::Clamp01(a) * 255.0f + 0.5f); }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 Size() const { return {width, height}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border of two
    // adjoining rectangles belongs to just one. A rectangle of zero width or height contains no
    // point.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict comparisons mean that rectangles merely sharing an edge do not overlap. An empty
    // rectangle lying strictly inside another does count, although it contains no point.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Affine 3D transform matrix (column vectors, row-major storage), enough for object hierarchies.
struct Matrix4x4 {
    // Indexed as m[row][column] and starting as the identity. With column vectors the translation
    // sits in the last column, and the bottom row of an affine matrix stays 0, 0, 0, 1.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 TRS(Vec3 t, Quat r, Vec3 s);
    // With column vectors the right-hand matrix applies first, so a parent's matrix goes on the
    // left of its child's.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Matrix4x4 InverseAffine() const;
};

std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, Vec3 v);
std::ostream& operator<<(std::ostream& os, Quat q);
std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace platform
