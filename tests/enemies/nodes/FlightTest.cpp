// The steering flight: acceleration toward the attack position, the brake beyond 45 degrees, the
// speed cap, the turn toward the enemy and arrival reported as a failure.
#include <gtest/gtest.h>

#include <string>

#include "enemies/nodes/FlyToAttackPosition.h"
#include "enemies/nodes/SteeringFlight.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using thornvale::test::EnemiesTest;
using thornvale::test::Outcome;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

struct SteerCase {
    std::string name;
    Vec2 velocity;
    Vec2 target;  // from a monster at the origin
    Vec2 expected;
};

class Steer : public ::testing::TestWithParam<SteerCase> {};

// Speed 2, brake 0.3, a step of 0.1 s.
TEST_P(Steer, OneStep) {
    const SteerCase& c = GetParam();
    const Vec2 v = SteeringFlight::Steer({0, 0}, c.velocity, c.target, 2, 0.3f, 0.1f);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(SteeringFlight, Steer,
                         ::testing::Values(
                             // At rest there is no angle and so no brake: straight up toward a point above.
                             SteerCase{"AtRestNoBrake", {0, 0}, {0, 5}, {0, 0.2f}},
                             // Exactly 45 degrees off is not beyond it: no brake.
                             SteerCase{"AtFortyFiveNoBrake", {1, 1}, {10, 0}, {1.2f, 1}},
                             // Flying away: W = 2 toward the target plus 0.3 x the reversed velocity.
                             SteerCase{"BeyondFortyFiveBrakes", {-1, 0}, {10, 0}, {-0.77f, 0}},
                             SteerCase{"BeyondFortyFiveSideways", {0, 1}, {10, 0}, {0.2f, 0.97f}},
                             SteerCase{"TheSpeedIsCapped", {1.9f, 0}, {10, 0}, {2, 0}},
                             SteerCase{"OnTheTargetOnlyTheBrakeIsLeft", {0, 0}, {0, 0}, {0, 0}}),
                         [](const auto& info) { return info.param.name; });

class FlyTo : public EnemiesTest {
protected:
    // A monster at the origin with the enemy and the attack position on its blackboard.
    TestMonster Flyer(float moveSpeed, Vec3 attackPosition, GameObject* enemy) {
        thornvale::test::MonsterSpec spec;
        spec.attributes["move_speed"] = moveSpeed;
        return MakeMonster(spec, [&](TestMonster& m) {
            fly = m.Add<FlyToAttackPosition>();
            fly->m_attackPos = "attack position";
            fly->m_enemy = "enemy";
            m.blackboard->Set<Vec3>("attack position", attackPosition);
            m.blackboard->Set<GameObject*>("enemy", enemy);
            outcome = thornvale::test::WatchOutcome(m, *fly);
        });
    }
    FlyToAttackPosition* fly = nullptr;
    Outcome outcome;
};

struct ArrivalCase {
    std::string name;
    float distance;
    bool arrives;
};

class FlyToArrival : public FlyTo, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(FlyToArrival, WithinTheApproximationTheFlightFailsInThatTick) {
    TestHero hero = MakeHero({5, 0});
    // Speed 0: the monster stays where it is.
    Flyer(0, {GetParam().distance, 0, 0}, hero.root);
    Frames(1);
    EXPECT_EQ(outcome.failed->times.size(), GetParam().arrives ? 1u : 0u);
    EXPECT_TRUE(outcome.succeeded->times.empty());
    EXPECT_EQ(fly->IsRunning(), !GetParam().arrives);
}

INSTANTIATE_TEST_SUITE_P(SteeringFlight, FlyToArrival,
                         ::testing::Values(ArrivalCase{"Inside", 0.6f, true},
                                           ArrivalCase{"Outside", 0.7f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FlyTo, TurnsTowardTheEnemyAndAcceleratesTowardTheAttackPosition) {
    TestHero hero = MakeHero({-6, 0});
    TestMonster monster = Flyer(3, {-4, 2, 0}, hero.root);
    Frames(1);
    EXPECT_LT(monster.FacingX(), 0);
    EXPECT_EQ(monster.State(), "Run");
    const Vec2 v = monster.body->Velocity();
    EXPECT_LT(v.x, 0);
    EXPECT_GT(v.y, 0);
    // Along the way the speed never exceeds the move speed.
    GetWorld().RunFor(3);
    EXPECT_LE(monster.body->Velocity().Magnitude(), 3 + 1e-4f);
    EXPECT_FALSE(outcome.failed->times.empty());
}

TEST_F(FlyTo, WithoutAnEnemyTheMonsterIsLeftAlone) {
    TestMonster monster = Flyer(3, {4, 0, 0}, nullptr);
    monster.body->SetVelocity({0, 1});
    Frames(1);
    EXPECT_TRUE(fly->IsRunning());
    EXPECT_NEAR(monster.body->Velocity().x, 0, 1e-6f);
    EXPECT_NEAR(monster.body->Velocity().y, 1, 1e-6f);
}

}  // namespace
