// The chase with delayed turns and the walk out of an area where the monster cannot attack.
#include <gtest/gtest.h>

#include "enemies/nodes/ExitAreaCantAttack_1.h"
#include "enemies/nodes/MoveToEnemy_1.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using thornvale::test::EnemiesTest;
using thornvale::test::Outcome;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

// Builds a monster that runs the chase node and keeps the node and its outcome record, both filled
// by Chaser(), for the tests to read.
class Chase : public EnemiesTest {
protected:
    TestMonster Chaser(GameObject* enemy) {
        return MakeMonster({}, [&](TestMonster& m) {
            move = m.Add<MoveToEnemy_1>();
            move->m_moveSpeed = 3;
            move->m_animatorMulti = 1;
            // Equal ends fix the delay at 0.5 s, which the timed checks below depend on.
            move->m_delayTurnRange = {0.5f, 0.5f};
            move->m_enemyParam = "enemy";
            m.blackboard->Set<GameObject*>("enemy", enemy);
            outcome = thornvale::test::WatchOutcome(m, *move);
        });
    }
    MoveToEnemy_1* move = nullptr;
    Outcome outcome;
};

TEST_F(Chase, RunsAtTheLiveMoveSpeedWhileFacingTheEnemy) {
    TestHero hero = MakeHero({8, 0});
    TestMonster monster = Chaser(hero.root);
    Frames(1);
    // The body moves at the monster's own move_speed of 2, not at the 3 put into m_moveSpeed when
    // the node was set up.
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 2);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 3);
    EXPECT_EQ(monster.State(), "Run");
    // A slowing modifier acts on the next tick.
    monster.attributes->move_speed.AddNode("slow", FloatNodes::NodeType::BaseMultiply, -0.5f);
    // A BaseMultiply of -0.5 takes away half of the base: 2 x (1 - 0.5) = 1, the velocity expected
    // after one more frame.
    monster.attributes->move_speed.UpdateValue();
    Frames(1);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 1);
}

// Facing away: the body is not driven while it idles for the delay, then it turns and runs on at
// animation speed 1.
TEST_F(Chase, TurnsAfterTheDelayAndRunsOnAtAnimationSpeedOne) {
    TestHero hero = MakeHero({-8, 0});
    TestMonster monster = Chaser(hero.root);
    // 0.7 is neither 0 nor the running speed of 2, so finding it unchanged during the wait shows
    // that the node has not written the velocity.
    monster.body->SetVelocity({0.7f, 0});
    Frames(1);
    EXPECT_TRUE(move->m_turning);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
    // The start's "Run" and the turn's "Idle" come in one tick; the animator takes them in turn.
    Frames(1);
    EXPECT_EQ(monster.State(), "Idle");
    // 0.4 s ends before the 0.5 s delay is over, so the old facing must still hold; the further
    // 0.2 s below goes past it.
    GetWorld().RunFor(0.4);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 0.7f);
    EXPECT_GT(monster.FacingX(), 0);
    GetWorld().RunFor(0.2);
    EXPECT_FALSE(move->m_turning);
    EXPECT_LT(monster.FacingX(), 0);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, -2);
    EXPECT_EQ(monster.State(), "Run");
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
}

TEST_F(Chase, EndingMidTurnCancelsItAndStopsTheBody) {
    TestHero hero = MakeHero({-8, 0});
    TestMonster monster = Chaser(hero.root);
    monster.body->SetVelocity({0.7f, 0});
    Frames(2);
    ASSERT_TRUE(move->m_turning);
    monster.tree->StopBehaviour();
    EXPECT_FALSE(move->m_turning);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 0);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
    // Waits well beyond the 0.5 s delay: a turn that was still pending would have flipped the
    // monster toward the hero on the left by then.
    GetWorld().RunFor(1);
    EXPECT_GT(monster.FacingX(), 0);
}

TEST_F(Chase, WithoutAnEnemyTheChaseFails) {
    Chaser(nullptr);
    Frames(1);
    EXPECT_EQ(outcome.failed->times.size(), 1u);
}

TEST_F(EnemiesTest, LeavingTheAreaWalksAlongTheFacingAndEndsFacingTheEnemy) {
    TestHero hero = MakeHero({3, 0});
    ExitAreaCantAttack_1* leave = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        leave = m.Add<ExitAreaCantAttack_1>();
        leave->m_enemy = "enemy";
        m.blackboard->Set<GameObject*>("enemy", hero.root);
        // The monster faces left, away from the hero at x 3, before the tree starts. Walking along
        // the facing therefore gives a velocity of -2, and the final turn to the right is a real
        // change.
        m.root->GetTransform().SetRight({-1, 0, 0});
        m.tree->SetRoot(platform::bt::Action(*leave));
    });
    Frames(1);
    // The test does not set this field; the node itself fills it with the monster's move speed.
    EXPECT_FLOAT_EQ(leave->m_moveSpeed, 2);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, -2);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 2);
    EXPECT_EQ(monster.State(), "Run");
    monster.tree->StopBehaviour();
    // The animator needs a frame after the stop before its state can be read as "Idle".
    Frames(1);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
    EXPECT_EQ(monster.State(), "Idle");
    EXPECT_GT(monster.FacingX(), 0);
}

}  // namespace
