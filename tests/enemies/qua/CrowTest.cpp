// The crow: its flight with and without an enemy, the hover while it shoots, and the dive's ways
// of turning back.
#include <gtest/gtest.h>

#include <string>

#include "enemies/qua/QuaNodes.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using thornvale::test::EnemiesTest;
using thornvale::test::MonsterSpec;
using thornvale::test::Outcome;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

// Each test builds a crow with a single node under test, so a change of velocity or an outcome can
// be put down to that node. Both builders store the node and its outcome in the fixture, and the
// tests read them from there.
class Crow : public EnemiesTest {
protected:
    // The node finds its data through blackboard keys, so the strings in m_attackPos and m_enemy
    // must match the keys set here. A null enemy is stored under its key rather than left out.
    TestMonster Flyer(Vec2 at, Vec3 attackPosition, GameObject* enemy) {
        MonsterSpec spec;
        spec.position = at;
        return MakeMonster(spec, [&](TestMonster& m) {
            fly = m.Add<Monster::Qua::FlyToAttackPosition>();
            fly->m_attackPos = "attack position";
            fly->m_enemy = "enemy";
            m.blackboard->Set<Vec3>("attack position", attackPosition);
            m.blackboard->Set<GameObject*>("enemy", enemy);
            outcome = thornvale::test::WatchOutcome(m, *fly);
        });
    }
    TestMonster Diver(Vec2 at, GameObject* enemy, float timeOut) {
        MonsterSpec spec;
        spec.position = at;
        return MakeMonster(spec, [&](TestMonster& m) {
            dive = m.Add<Monster::Qua::AttackAction_OBS>();
            dive->m_timeOut = timeOut;
            dive->m_enemy = "enemy";
            m.blackboard->Set<GameObject*>("enemy", enemy);
            outcome = thornvale::test::WatchOutcome(m, *dive);
        });
    }
    bool RunToSuccess(double timeout) {
        return GetWorld().RunUntil([&] { return !outcome.succeeded->times.empty(); }, timeout);
    }
    // Flyer sets fly and Diver sets dive; the other pointer stays null in that test.
    Monster::Qua::FlyToAttackPosition* fly = nullptr;
    Monster::Qua::AttackAction_OBS* dive = nullptr;
    Outcome outcome;
};

TEST_F(Crow, AtRestBelowItsAttackPositionItRisesStraightUp) {
    TestHero hero = MakeHero({-5, 0});
    TestMonster crow = Flyer({0, 0}, {0, 4, 0}, hero.root);
    Frames(1);
    EXPECT_NEAR(crow.body->Velocity().x, 0, 1e-6f);
    // One frame of 1/60 s at an acceleration of 2 gives about 0.033.
    EXPECT_NEAR(crow.body->Velocity().y, 2.0f / 60, 1e-5f);
    // The target is straight above, so the turn to the left can come only from the enemy at x -5.
    EXPECT_LT(crow.FacingX(), 0);
}

// Without an enemy it keeps steering toward the last attack position, never turning or finishing.
TEST_F(Crow, WithoutAnEnemyItFliesOnToTheLastAttackPosition) {
    TestMonster crow = Flyer({0, 0}, {-3, 2, 0}, nullptr);
    GetWorld().RunFor(4);
    EXPECT_TRUE(outcome.failed->times.empty());
    EXPECT_TRUE(fly->IsRunning());
    // It has flown left, toward x -3, yet the facing checked next is still to the right.
    EXPECT_LT(Vec2::Distance(crow.Position(), {-3, 2}), 1.0f);
    EXPECT_GT(crow.FacingX(), 0);
}

TEST_F(Crow, WithAnEnemyItArrivesAsAFailure) {
    TestHero hero = MakeHero({-5, 0});
    // The layout matches the previous test except for the enemy, which makes arrival end the node.
    // The end is reported in the failed list, so waiting for success here would run into the time
    // limit.
    Flyer({0, 0}, {-3, 2, 0}, hero.root);
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !outcome.failed->times.empty(); }, 5));
}

TEST_F(Crow, ItsAttackEasesTheVerticalSpeedTowardZero) {
    TestHero hero = MakeHero({-5, 0});
    Monster::Qua::AttackAction* attack = nullptr;
    TestMonster crow = MakeMonster({}, [&](TestMonster& m) {
        attack = m.Add<Monster::Qua::AttackAction>();
        attack->m_attackPoint = m.Point("Beak", {0.4f, 0});
        attack->m_bullet = "Bullet/none";  // no shot is needed here
        attack->m_enemy = "enemy";
        m.blackboard->Set<GameObject*>("enemy", hero.root);
        // The action is the root of the tree itself, so it runs from the first frame without an
        // outcome watcher.
        m.tree->SetRoot(platform::bt::Action(*attack));
    });
    crow.body->SetVelocity({0, 1});
    Frames(1);
    // The speed drops by 3 per second: 1 - 3/60 = 0.95 after one frame.
    EXPECT_NEAR(crow.body->Velocity().y, 1 - 3.0f / 60, 1e-5f);
    Frames(30);
    // Thirty more frames could take off 1.5, more than the 0.95 left, so this also shows that the
    // easing stops at zero instead of going on to a downward speed.
    EXPECT_NEAR(crow.body->Velocity().y, 0, 1e-6f);
}

TEST_F(Crow, ADiveAcceleratesAtTheEnemyAndTurnsBackBelowHeightOne) {
    TestHero hero = MakeHero({2, -3});
    TestMonster crow = Diver({0, 4}, hero.root, 10);
    Frames(1);
    EXPECT_GT(crow.body->Velocity().x, 0);
    EXPECT_LT(crow.body->Velocity().y, 0);
    float lowest = 4;
    ASSERT_TRUE(GetWorld().RunUntil(
        [&] {
            // The lowest point is gathered inside the condition because the crow has climbed again
            // by the time the dive succeeds.
            lowest = std::min(lowest, crow.Position().y);
            return !outcome.succeeded->times.empty();
        },
        10));
    EXPECT_LT(lowest, 1);
    // The turn starts below 1, but success waits until the crow is back at height 2 or more with
    // no vertical speed.
    EXPECT_GE(crow.Position().y, 2);
    EXPECT_FLOAT_EQ(crow.body->Velocity().y, 0);
}

// Touching the enemy ends the dive at once, whatever the height.
TEST_F(Crow, ATouchTurnsTheDiveBackAtOnce) {
    TestHero hero = MakeHero({0, -3});
    TestMonster crow = Diver({0, 5}, hero.root, 10);
    Frames(10);
    const float vy = crow.body->Velocity().y;
    ASSERT_LT(vy, 0);
    // With an enemy set and a time-out of 10 s, the touch is what turns the dive back after only
    // ten frames.
    dive->OnTouchedEnemy();
    Frames(1);
    // High above 2: the sinking eases instead of growing.
    EXPECT_GT(crow.body->Velocity().y, vy);
}

struct TurnBackCase {
    std::string name;
    bool enemy;
    float timeOut;
};

class HighTurnBack : public Crow, public ::testing::WithParamInterface<TurnBackCase> {};

// High above 2, a dive that times out (or has no enemy) only levels off: it never climbs, and it
// succeeds once its vertical speed is under 0.05.
TEST_P(HighTurnBack, LevelsOffWithoutClimbing) {
    TestHero hero = MakeHero({0, -3});
    TestMonster crow = Diver({0, 6}, GetParam().enemy ? hero.root : nullptr, GetParam().timeOut);
    // The crow starts out sinking, so there is a speed to level off; highestVy starts from the
    // same value and would catch a rise above zero at a moment the end state no longer shows.
    crow.body->SetVelocity({0, -1});
    float highestVy = -1;
    ASSERT_TRUE(GetWorld().RunUntil(
        [&] {
            highestVy = std::max(highestVy, crow.body->Velocity().y);
            return !outcome.succeeded->times.empty();
        },
        4));
    EXPECT_LE(highestVy, 0);
    EXPECT_FLOAT_EQ(crow.body->Velocity().y, 0);
    // From height 6 the crow may sink by less than 1 before it succeeds.
    EXPECT_GT(crow.Position().y, 5);
}

// A time-out of 0 ends the dive at once although there is an enemy; the case without an enemy has
// 10 s, longer than the 4 s the test waits, so the time-out cannot be its cause.
INSTANTIATE_TEST_SUITE_P(CrowDive, HighTurnBack,
                         ::testing::Values(TurnBackCase{"TimedOut", true, 0},
                                           TurnBackCase{"WithoutAnEnemy", false, 10}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
