// The three moves and the distance decorator.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "enemies/families/MonsterFamilies.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::AnimationEvent;
using platform::GameObject;
using thornvale::test::EnemiesTest;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

namespace bt = platform::bt;

TEST_F(EnemiesTest, TheGroundMoveRunsAtTheLiveSpeedAndStartsAtTheLastOne) {
    Monster::Soi::MoveAction* move = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        move = m.Add<Monster::Soi::MoveAction>();
        // Facing left separates the two speeds: the velocity takes the sign of the facing and
        // becomes -2, while the animator plays at the plain 2.
        m.root->GetTransform().SetRight({-1, 0, 0});
        m.tree->SetRoot(bt::Action(*move));
    });
    Frames(1);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, -2);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 2);
    EXPECT_EQ(monster.State(), "Run");
    // Its end puts the speed back and leaves the velocity.
    monster.tree->StopBehaviour();
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, -2);
    // The next start plays at the last tick's speed until its first tick.
    move->OnStart();
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 2);
}

TEST_F(EnemiesTest, TheFixedSpeedMoveIgnoresTheLiveSpeed) {
    Monster::ZombiePhong::MoveAction* move = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        move = m.Add<Monster::ZombiePhong::MoveAction>();
        // Differs from the live speed of 2 seen in the ground move's test, so the result shows
        // which of the two was used.
        move->m_moveSpeed = 4;
        m.tree->SetRoot(bt::Action(*move));
    });
    Frames(1);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 4);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 4);
    // The tick must not write the live speed into the field either.
    EXPECT_FLOAT_EQ(move->m_moveSpeed, 4);
}

// Between EndMove and the next StartMove the half zombie's body is not driven.
TEST_F(EnemiesTest, TheHalfZombieMovesOnlyBetweenItsEvents) {
    Monster::HalfZombie::MoveAction* move = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        move = m.Add<Monster::HalfZombie::MoveAction>();
        m.tree->SetRoot(bt::Action(*move));
    });
    // A marker value: a driven body would show 2, so finding 0.3 again proves that the move left
    // it alone.
    monster.body->SetVelocity({0.3f, 0});
    Frames(1);
    EXPECT_FALSE(move->m_move);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 0.3f);
    move->OnAnimationEvent(AnimationEvent{"StartMove"});
    Frames(1);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 2);
    move->OnAnimationEvent(AnimationEvent{"EndMove"});
    // A second marker, set after EndMove because the body still carries the 2 of the driven frame.
    // Three frames then show that no later tick drives it.
    monster.body->SetVelocity({0.5f, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 0.5f);
    // Its end clears the gate: a new run waits for the next StartMove.
    move->OnAnimationEvent(AnimationEvent{"StartMove"});
    monster.tree->StopBehaviour();
    EXPECT_FALSE(move->m_move);
}

// With enemy false the hero still stands at enemyAt but the blackboard key stays unset, so the
// decorator has to go by the key and not by who is nearby.
struct DistanceCase {
    std::string name;
    bool enemy;
    platform::Vec2 enemyAt;  // the monster at the origin
    bool expected;
};

class Distance : public EnemiesTest, public ::testing::WithParamInterface<DistanceCase> {};

// Attack distance 2 (a range of one value).
TEST_P(Distance, HoldsWhileTheEnemyIsFartherInX) {
    TestHero hero = MakeHero(GetParam().enemyAt);
    Monster::Zombie::MoveDecorator* decorator = nullptr;
    MakeMonster({}, [&](TestMonster& m) {
        decorator = m.Add<Monster::Zombie::MoveDecorator>();
        // Both ends are equal, so the draw can only give 2 and the cases below have fixed answers.
        decorator->m_rangeAttack = {2, 2};
        decorator->m_enemy = "enemy";
        if (GetParam().enemy) m.blackboard->Set<GameObject*>("enemy", hero.root);
    });
    // Draws the distance, so it must come before Condition. The test calls both directly instead
    // of running a tree.
    decorator->OnStart();
    EXPECT_EQ(decorator->Condition(), GetParam().expected);
}

// The comparison is strict and looks at x alone, without its sign: 2.5 and -2.5 hold, exactly 2
// does not, and an enemy 9 above has an x distance of 0 and counts as near.
INSTANTIATE_TEST_SUITE_P(DistanceDecorator, Distance,
                         ::testing::Values(DistanceCase{"Farther", true, {2.5f, 0}, true},
                                           DistanceCase{"FartherOnTheLeft", true, {-2.5f, 0}, true},
                                           DistanceCase{"ExactlyTheDistance", true, {2, 0}, false},
                                           DistanceCase{"Nearer", true, {1, 0}, false},
                                           DistanceCase{"StraightAbove", true, {0, 9}, false},
                                           DistanceCase{"NoEnemy", false, {9, 0}, false}),
                         [](const auto& info) { return info.param.name; });

// The distance is drawn when the branch starts and holds for the whole run.
TEST_F(EnemiesTest, TheAttackDistanceIsDrawnPerBranchStart) {
    TestHero hero = MakeHero({2.5f, 0});
    Monster::Snake::MoveDecorator* decorator = nullptr;
    MakeMonster({}, [&](TestMonster& m) {
        decorator = m.Add<Monster::Snake::MoveDecorator>();
        // The hero's 2.5 lies inside this range, so both answers can occur: a drawn 2 lets the
        // monster move on, a drawn 3 stops it.
        decorator->m_rangeAttack = {1, 4};
        decorator->m_enemy = "enemy";
        m.blackboard->Set<GameObject*>("enemy", hero.root);
    });
    std::set<float> drawn;
    for (int i = 0; i < 20; ++i) {
        decorator->OnStart();
        const float d = decorator->m_distanceAttack;
        drawn.insert(d);
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 4);
        // Asking repeatedly must neither change the answer nor draw again; a redraw on each check
        // could make the monster flicker between moving and attacking.
        for (int check = 0; check < 3; ++check) EXPECT_EQ(decorator->Condition(), 2.5f > d);
        EXPECT_EQ(decorator->m_distanceAttack, d);
    }
    // Whole numbers from 1 to 4 would give at most 4 different values and a single draw just 1, so
    // more than 10 in 20 starts shows a fresh fractional draw each time.
    EXPECT_GT(drawn.size(), 10u);
}

}  // namespace
