#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace platform;

namespace {

// ---- the smooth damp ----

struct DampCase {
    const char* name;
    float start, target, smoothTime, maxSpeed;
};

class SmoothDamps : public ::testing::TestWithParam<DampCase> {};

// Frame by frame, as a component calls it: the spring closes in without ever passing the target, and
// is nearly there after three smooth times (a critically damped spring leaves (1 + 6) e^-6 of the way).
TEST_P(SmoothDamps, ArriveWithoutOvershootAndWithinTheirSpeedLimit) {
    const DampCase& c = GetParam();
    const float dt = 1.0f / 60;
    float x = c.start, v = 0;
    const Vec2 along{0.6f, -0.8f};  // a unit direction: the vector form's lengths match the scalar's
    Vec2 p = along * c.start, pv{};
    const Vec2 goal = along * c.target;
    const float side = c.target > c.start ? 1.0f : -1.0f;
    float fastest = 0;
    for (float t = 0; t < c.smoothTime * 3 + dt; t += dt) {
        float before = x;
        x = Mathf::SmoothDamp(x, c.target, v, c.smoothTime, c.maxSpeed, dt);
        p = Vec2::SmoothDamp(p, goal, pv, c.smoothTime, c.maxSpeed, dt);
        ASSERT_LE((x - c.target) * side, 1e-4f) << "passed the target at " << t;
        ASSERT_GE((x - before) * side, -1e-4f) << "turned back at " << t;
        ASSERT_NEAR(p.x, along.x * x, 1e-3f);  // the vector form moves along the line like the scalar one
        ASSERT_NEAR(p.y, along.y * x, 1e-3f);
        fastest = std::max(fastest, std::fabs(x - before) / dt);
    }
    EXPECT_LE(fastest, c.maxSpeed * 1.01f);
    if (std::isinf(c.maxSpeed)) {
        EXPECT_NEAR(x, c.target, std::fabs(c.target - c.start) * 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Math, SmoothDamps,
                         ::testing::Values(DampCase{"Up", 0, 10, 0.3f, Mathf::Infinity},
                                           DampCase{"Down", 5, -5, 1, Mathf::Infinity},
                                           DampCase{"SlowSpring", 0, 100, 2, Mathf::Infinity},
                                           DampCase{"SpeedLimited", 0, 100, 0.5f, 20},
                                           DampCase{"TinySmoothTime", 3, 4, 0, Mathf::Infinity}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Math, SmoothDampCarriesItsVelocityAndStandsStillWithoutTime) {
    // The same position moves farther with speed already in the spring.
    float still = 0, moving = 4;
    float a = Mathf::SmoothDamp(0, 10, still, 1, Mathf::Infinity, 0.1f);
    float b = Mathf::SmoothDamp(0, 10, moving, 1, Mathf::Infinity, 0.1f);
    EXPECT_GT(b, a);
    EXPECT_GT(still, 0);  // the spring has picked up speed for the next call
    // A paused frame (no time) moves nothing and leaves a finite velocity.
    float v = 2;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1, 10, v, 0.5f, Mathf::Infinity, 0), 1);
    EXPECT_TRUE(std::isfinite(v));
    Vec2 pv{1, 1};
    EXPECT_EQ(Vec2::SmoothDamp({1, 1}, {5, 5}, pv, 0.5f, Mathf::Infinity, 0), (Vec2{1, 1}));
    // At the target with no speed it stays there.
    float rest = 0;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3, 3, rest, 0.5f, Mathf::Infinity, 1.0f / 60), 3);
    EXPECT_FLOAT_EQ(rest, 0);
}

// ---- vector helpers ----

TEST(Math, VectorAnglesAndClampedLengths) {
    struct AngleCase {
        Vec2 a, b;
        float degrees;
    };
    for (auto c :
         {AngleCase{{1, 0}, {0, 1}, 90}, AngleCase{{0, 1}, {1, 0}, 90}, AngleCase{{1, 0}, {-1, 0}, 180},
          AngleCase{{1, 1}, {2, 2}, 0}, AngleCase{{1, 0}, {1, -1}, 45}, AngleCase{{0, 0}, {1, 0}, 0}})
        EXPECT_NEAR(Vec2::Angle(c.a, c.b), c.degrees, 1e-4f) << c.a << " to " << c.b;

    struct ClampCase {
        Vec2 v;
        float max;
        Vec2 expected;
    };
    for (auto c :
         {ClampCase{{3, 4}, 10, {3, 4}}, ClampCase{{3, 4}, 5, {3, 4}}, ClampCase{{3, 4}, 2.5f, {1.5f, 2}},
          ClampCase{{0, -8}, 1, {0, -1}}, ClampCase{{0, 0}, 0, {0, 0}}, ClampCase{{2, 0}, 0, {0, 0}}}) {
        Vec2 got = Vec2::ClampMagnitude(c.v, c.max);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.v << " to " << c.max;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.v << " to " << c.max;
    }
}

// ---- random points of the unit circle ----

TEST(Math, RandomCirclePointsAreEvenAndRepeatable) {
    Random random(42);
    constexpr int kDraws = 20000;
    int innerQuarter = 0;  // inside radius 0.5: a quarter of the disc's area
    int quadrants[4] = {0, 0, 0, 0};
    Vec2 sum{};
    for (int i = 0; i < kDraws; ++i) {
        Vec2 p = random.InsideUnitCircle();
        ASSERT_LE(p.Magnitude(), 1.0f + 1e-6f);
        if (p.Magnitude() < 0.5f) ++innerQuarter;
        sum += p;
        Vec2 q = random.OnUnitCircle();
        ASSERT_NEAR(q.Magnitude(), 1.0f, 1e-5f);
        ++quadrants[(q.x >= 0 ? 0 : 1) + (q.y >= 0 ? 0 : 2)];
    }
    EXPECT_NEAR(innerQuarter / static_cast<float>(kDraws), 0.25f, 0.015f);  // not crowded at the centre
    EXPECT_NEAR(sum.x / kDraws, 0, 0.02f);
    EXPECT_NEAR(sum.y / kDraws, 0, 0.02f);
    for (int n : quadrants) EXPECT_NEAR(n / static_cast<float>(kDraws), 0.25f, 0.015f);

    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
        EXPECT_EQ(a.OnUnitCircle(), b.OnUnitCircle());
    }
}

}  // namespace
