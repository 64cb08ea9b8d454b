/*
 * Checks helpers that steer a 2D body by changing its velocity: setting single components, capped
 * forces, explosions and following a target. The fixture runs one frame to get a usable delta
 * time. After that the tests run no further frames, so a body stays where At puts it and a
 * velocity change comes from the helper under test alone.
 */
#include <gtest/gtest.h>

#include "foundation/motion/BodyMotionExtension.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class BodyMotion : public WorldTest {
protected:
    Rigidbody2D* body = nullptr;
    float dt = 0;
    void SetUp() override {
        // Without gravity, the setup frame leaves the body's velocity alone.
        GetWorld().Service<PhysicsWorld>().SetGravity({0, 0});
        GetWorld().GetTime().SetFixedDeltaTime(1.0f / 60.0f);
        auto* go = GetWorld().CreateGameObject("monster");
        go->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        body = go->AddComponent<Rigidbody2D>();
        GetWorld().RunFrames(
            1);  // one physics step sets the body up; its delta time serves the operations below
        dt = Time::DeltaTime();
        // With a delta time of 0 the forces would add nothing, and several checks would pass
        // without testing anything.
        ASSERT_GT(dt, 0);
    }
    void At(Vec2 p) { body->GetTransform().SetPosition({p.x, p.y, 0}); }
    Transform& Target(Vec2 p) {
        auto* go = GetWorld().CreateGameObject("target");
        go->GetTransform().SetPosition({p.x, p.y, 0});
        return go->GetTransform();
    }
};

TEST_F(BodyMotion, SettingOneComponentKeepsTheOther) {
    body->SetVelocity({3, 4});
    BodyMotionExtension::SetVelocityX(*body, -1);
    EXPECT_EQ(body->Velocity(), (Vec2{-1, 4}));
    BodyMotionExtension::SetVelocityY(*body, 2);
    EXPECT_EQ(body->Velocity(), (Vec2{-1, 2}));
    // Moves by at most the step: 2 goes to 5 on the way to 10. The next call has only 1 left to 6
    // and stops there instead of overshooting to 8.
    BodyMotionExtension::VelocityYTowards(*body, 10, 3);
    EXPECT_EQ(body->Velocity(), (Vec2{-1, 5}));
    BodyMotionExtension::VelocityYTowards(*body, 6, 3);  // closer than the step: reaches it exactly
    EXPECT_EQ(body->Velocity(), (Vec2{-1, 6}));
}

TEST_F(BodyMotion, AddForceLimitVelocityNeverExceedsTheLimit) {
    body->SetVelocity({1, 0});
    BodyMotionExtension::AddForceLimitVelocity(*body, {60, 0}, 10);
    EXPECT_NEAR(body->Velocity().x, 1 + 60 * dt, 1e-5);  // mass plays no part
    // Velocity carries over from one force to the next, so the cap is also tested on a body
    // already moving at speed.
    for (Vec2 force : {Vec2{1e6f, 0}, Vec2{-5e5f, 5e5f}, Vec2{0, -1e4f}}) {
        BodyMotionExtension::AddForceLimitVelocity(*body, force, 10);
        EXPECT_LE(body->Velocity().Magnitude(), 10 + 1e-4);
    }
}

TEST_F(BodyMotion, ExplosionPushesAwayInProportionToTheDistance) {
    struct Case {
        Vec2 position;
        Vec2 expected;
    };
    // The push fades linearly to 0 at the radius of 2: at distance 0.5 it is 10 * (1 - 0.5 / 2) =
    // 7.5, and at 1 it is 5. A body exactly at the centre has no direction to be pushed in and
    // stays at rest.
    for (const Case& c : {Case{{0.5f, 0}, {7.5f, 0}}, Case{{0, -1}, {0, -5}}, Case{{2, 0}, {0, 0}},
                          Case{{3, 0}, {0, 0}}, Case{{0, 0}, {0, 0}}}) {
        At(c.position);
        body->SetVelocity({0, 0});
        BodyMotionExtension::AddExplosionForce(*body, 10, {0, 0}, 2, ForceMode2D::Impulse);
        EXPECT_NEAR(body->Velocity().x, c.expected.x, 1e-4) << c.position;
        EXPECT_NEAR(body->Velocity().y, c.expected.y, 1e-4) << c.position;
    }
}

TEST_F(BodyMotion, FollowTargetBrakesOnlyAboveFortyFiveDegrees) {
    Transform& target = Target({10, 0});
    At({0, 0});
    // Moving away from the target: steering plus a brake in proportion to the velocity.
    body->SetVelocity({-2, 0});
    // The velocity points 180 degrees away from the target, so the brake applies: 5 of steering
    // plus 2 * 3 of braking, multiplied by the delta time.
    BodyMotionExtension::FollowTarget(*body, target, 5, 3, 0.5f);
    EXPECT_NEAR(body->Velocity().x, -2 + (5 - (-2) * 3) * dt, 1e-4);

    // Exactly 45 degrees: no brake.
    body->SetVelocity({1, 1});
    BodyMotionExtension::FollowTarget(*body, target, 5, 3, 0.5f);
    EXPECT_NEAR(body->Velocity().x, 1 + 5 * dt, 1e-5);
    EXPECT_NEAR(body->Velocity().y, 1, 1e-5);
    EXPECT_FALSE(BodyMotionExtension::AngleAbove45({1, 0}, {1, 1}));
    EXPECT_TRUE(BodyMotionExtension::AngleAbove45({1, 0}, {1, 1.001f}));
    EXPECT_TRUE(BodyMotionExtension::AngleAbove45({1, 0}, {0, 1}));
    // A zero vector has no angle and counts as not above 45 degrees, so a body at rest isn't
    // braked.
    EXPECT_FALSE(BodyMotionExtension::AngleAbove45({0, 0}, {0, 1}));

    // The result is capped at the follow speed.
    body->SetVelocity({20, 0});
    BodyMotionExtension::FollowTarget(*body, target, 5, 3, 0.5f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 5, 1e-4);
}

TEST_F(BodyMotion, InsideTheRestrictRadiusTheBodyDriftsCapped) {
    // The target is 0.2 away, within the radius of 0.5, so there is neither steering nor braking
    // and the sideways velocity is kept. Only the speed cap still applies, taking 9 down to 5.
    Transform& target = Target({0.2f, 0});
    At({0, 0});
    body->SetVelocity({0, 3});
    BodyMotionExtension::FollowTarget(*body, target, 5, 3, 0.5f);
    EXPECT_EQ(body->Velocity(), (Vec2{0, 3}));
    body->SetVelocity({0, 9});
    BodyMotionExtension::FollowTarget(*body, target, 5, 3, 0.5f);
    EXPECT_NEAR(body->Velocity().y, 5, 1e-5);
}

}  // namespace
