// The attack-position service and the facing nodes: which side of the enemy the point lies on and
// how high, the delayed turn of the service, the look-at action's first tick and the decorators.
#include <gtest/gtest.h>

#include <string>

#include "enemies/nodes/CalculateAttackPosition.h"
#include "enemies/nodes/LookAtEnemy.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::Vec3;
using thornvale::test::EnemiesTest;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

namespace bt = platform::bt;

// One enemy position and the point expected from it. The point lies 2 to the side of the enemy
// where the monster stands and 1.5 above the enemy, with the height cut off when limitHeight is
// set.
struct AttackPointCase {
    std::string name;
    Vec3 enemy;  // the monster stands at the origin
    bool limitHeight;
    Vec3 expected;
};

class AttackPoint : public EnemiesTest, public ::testing::WithParamInterface<AttackPointCase> {};

// Offsets fixed at x 2 and y 1.5 (ranges of one value each).
TEST_P(AttackPoint, LiesOnTheMonstersSideOfTheEnemy) {
    const AttackPointCase& c = GetParam();
    TestHero hero = MakeHero({c.enemy.x, c.enemy.y});
    CalculateAttackPosition* service = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        service = m.Add<CalculateAttackPosition>();
        service->m_rangeOffsetX = {2, 2};
        service->m_rangeOffsetY = {1.5f, 1.5f};
        service->m_rangeTimeChangeOffset = {1, 1};
        service->m_useLimitHeight = c.limitHeight;
        service->m_enemy = "enemy";
        service->m_attackPos = "attack position";
        m.blackboard->Set<GameObject*>("enemy", hero.root);
        auto* idle = m.Add<thornvale::test::Marker>();
        // The service is attached to the sequence and not to an action, so it works while that
        // sequence is active. One frame is enough for it to write the point to the blackboard.
        m.tree->SetRoot(
            bt::Sequence(bt::Action(*idle), bt::Action(*m.Add<thornvale::test::Marker>())).With(*service));
    });
    Frames(1);
    const Vec3 p = monster.blackboard->Get<Vec3>("attack position");
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
    EXPECT_FLOAT_EQ(p.z, 0);
}

// For an enemy at x 4 the point is at 4 - 2 = 2, and for one at x -4 it is at -4 + 2 = -2. An
// enemy at height 6 gives 6 + 1.5 = 7.5, which the limit lowers to 5; at height 1 the result of
// 2.5 is under the limit and stays.
INSTANTIATE_TEST_SUITE_P(
    AttackPosition, AttackPoint,
    ::testing::Values(AttackPointCase{"EnemyOnTheRight", {4, 0, 0}, false, {2, 1.5f, 0}},
                      AttackPointCase{"EnemyOnTheLeft", {-4, 0, 0}, false, {-2, 1.5f, 0}},
                      // dx = 0 counts as the enemy being on the left.
                      AttackPointCase{"EnemyStraightAboveCountsAsLeft", {0, 3, 0}, false, {2, 4.5f, 0}},
                      AttackPointCase{"HighEnemyCappedAtTheHeightLimit", {4, 6, 0}, true, {2, 5, 0}},
                      AttackPointCase{"LowEnemyUnderTheCap", {4, 1, 0}, true, {2, 2.5f, 0}},
                      AttackPointCase{"HighEnemyWithoutTheLimit", {4, 6, 0}, false, {2, 7.5f, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EnemiesTest, TheOffsetsAreDrawnAgainAfterTheirTime) {
    CalculateAttackPosition* service = nullptr;
    MakeMonster({}, [&](TestMonster& m) {
        service = m.Add<CalculateAttackPosition>();
        service->m_rangeOffsetX = {1, 3};
        service->m_rangeOffsetY = {0, 2};
        // The redraw time is fixed at 0.5 s while the offsets keep real ranges, so a new draw
        // shows as a new value. The blackboard gets no enemy here: drawing the offsets does not
        // depend on one.
        service->m_rangeTimeChangeOffset = {0.5f, 0.5f};
        service->m_enemy = "enemy";
        service->m_attackPos = "attack position";
        // The child has to keep running. If the sequence ended and started again, a changed offset
        // could come from the restart and not from the elapsed time.
        m.tree->SetRoot(bt::Sequence(bt::Action(*m.Add<thornvale::test::Forever>())).With(*service));
    });
    Frames(1);
    const float first = service->m_offsetX;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 3);
    GetWorld().RunFor(0.4);
    // Exact comparison is right here, because before the 0.5 s are over the stored value must not
    // have been touched at all.
    EXPECT_EQ(service->m_offsetX, first);
    GetWorld().RunFor(0.2);
    EXPECT_NE(service->m_offsetX, first);
}

TEST_F(EnemiesTest, AZeroDelayLookAtActionIsNotDoneInItsStartTick) {
    Monster::LookAtEnemy::LookAtEnemyAction* look = nullptr;
    thornvale::test::Outcome outcome;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        look = m.Add<Monster::LookAtEnemy::LookAtEnemyAction>();
        // Even with no delay the action needs two ticks: the first starts it and leaves the facing
        // alone, the second turns the monster and succeeds.
        look->m_rangeDelay = {0, 0};
        outcome = thornvale::test::WatchOutcome(m, *look);
    });
    // The later check for a negative facing proves a flip only if the monster began by facing
    // right.
    ASSERT_GT(monster.FacingX(), 0);
    Frames(1);
    EXPECT_TRUE(look->IsRunning());
    EXPECT_GT(monster.FacingX(), 0);
    EXPECT_EQ(monster.State(), "Idle");
    Frames(1);
    EXPECT_EQ(outcome.succeeded->times.size(), 1u);
    EXPECT_LT(monster.FacingX(), 0);
}

TEST_F(EnemiesTest, TheLookAtActionFlipsOnceItsDelayHasPassed) {
    Monster::LookAtEnemy::LookAtEnemyAction* look = nullptr;
    thornvale::test::Outcome outcome;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        look = m.Add<Monster::LookAtEnemy::LookAtEnemyAction>();
        look->m_rangeDelay = {0.5f, 0.5f};
        outcome = thornvale::test::WatchOutcome(m, *look);
    });
    Frames(1);
    const double start = Now();
    // Running stops at the first success, before the tree can start the action again. The action
    // flips the monster without being given an enemy, so a second run could turn it back and spoil
    // the facing check below.
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !outcome.succeeded->times.empty(); }, 2));
    EXPECT_NEAR(outcome.succeeded->times[0] - start, 0.5, 1.5 / 60);
    EXPECT_LT(monster.FacingX(), 0);
}

// One situation and the answers of both decorators to it. The hero is created in each case; the
// enemy flag decides whether the blackboard knows about it.
struct DecoratorCase {
    std::string name;
    bool enemy;
    float enemyX;  // the monster at 0 faces right
    bool ignore;
    bool lookAt;    // LookAtEnemyDecorator
    bool lookAtV2;  // LookAtEnemyV2Decorator
};

class LookAtDecorators : public EnemiesTest, public ::testing::WithParamInterface<DecoratorCase> {};

TEST_P(LookAtDecorators, HoldWhileTheMonsterFacesAwayFromItsEnemy) {
    const DecoratorCase& c = GetParam();
    TestHero hero = MakeHero({c.enemyX, 0});
    Monster::LookAtEnemy::LookAtEnemyDecorator* v1 = nullptr;
    Monster::LookAtEnemy::LookAtEnemyV2Decorator* v2 = nullptr;
    MakeMonster({}, [&](TestMonster& m) {
        v1 = m.Add<Monster::LookAtEnemy::LookAtEnemyDecorator>();
        v1->m_enemy = "enemy";
        v2 = m.Add<Monster::LookAtEnemy::LookAtEnemyV2Decorator>();
        v2->m_enemy = "enemy";
        // Names the blackboard flag that silences this decorator. The first decorator has no such
        // setting, so the two differ when the enemy is behind and the flag is true.
        v2->m_ignoreWhenTrue = "busy";
        m.blackboard->Set<bool>("busy", c.ignore);
        if (c.enemy) m.blackboard->Set<GameObject*>("enemy", hero.root);
    });
    // The conditions are asked directly, without running a frame, so the answers come from the
    // blackboard and the positions as they were just set up.
    EXPECT_EQ(v1->Condition(), c.lookAt);
    EXPECT_EQ(v2->Condition(), c.lookAtV2);
}

// True means that the enemy is behind: with the monster facing right at 0, that is x -3 but not x
// 3. At x 0 the enemy counts as faced, so neither decorator asks for a turn.
INSTANTIATE_TEST_SUITE_P(LookAt, LookAtDecorators,
                         ::testing::Values(DecoratorCase{"NoEnemy", false, -3, false, false, false},
                                           DecoratorCase{"Faced", true, 3, false, false, false},
                                           DecoratorCase{"Behind", true, -3, false, true, true},
                                           DecoratorCase{"BehindButIgnored", true, -3, true, true, false},
                                           DecoratorCase{"StraightAboveCountsAsFaced", true, 0, false, false,
                                                         false}),
                         [](const auto& info) { return info.param.name; });

// Runs the look-at service under a sequence and records its start and end events in order, so that
// a test can check both how many waits there were and how each one closed.
class LookAtService : public EnemiesTest {
protected:
    TestMonster Watcher(TestHero& hero, float delay) {
        return MakeMonster({}, [&](TestMonster& m) {
            service = m.Add<LookAtEnemy>();
            service->m_rangeDelay = {delay, delay};
            service->m_enemy = "enemy";
            // The listeners are added before the tree first ticks, so the first "start" is not
            // missed. They write to the fixture through this, which must therefore outlive the
            // service's calls.
            service->m_OnStartWaitTurn.AddListener([this] { events.push_back("start"); });
            service->m_OnEndWaitTurn.AddListener([this] { events.push_back("end"); });
            m.blackboard->Set<GameObject*>("enemy", hero.root);
            m.tree->SetRoot(bt::Sequence(bt::Action(*m.Add<thornvale::test::Forever>())).With(*service));
        });
    }
    LookAtEnemy* service = nullptr;
    std::vector<std::string> events;
};

TEST_F(LookAtService, TurnsTowardTheEnemyAfterItsDelay) {
    TestHero hero = MakeHero({-4, 0});
    TestMonster monster = Watcher(hero, 0.5f);
    Frames(1);
    EXPECT_TRUE(service->WaitingTurn());
    EXPECT_EQ(monster.State(), "Idle");
    // After 0.4 s the wait of 0.5 s is still on and the monster faces right; the next 0.2 s
    // completes the turn. The single start and end pair shows that no second wait began.
    GetWorld().RunFor(0.4);
    EXPECT_GT(monster.FacingX(), 0);
    GetWorld().RunFor(0.2);
    EXPECT_LT(monster.FacingX(), 0);
    EXPECT_FALSE(service->WaitingTurn());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

// The hero steps round the monster while it waits: the wait ends at once, and one turn was pending.
TEST_F(LookAtService, AFacedEnemyCutsTheWaitShortAndOnlyOneTurnIsPending) {
    TestHero hero = MakeHero({-4, 0});
    // Five seconds is far longer than the five frames this test runs, so the wait can end here
    // only because the hero is now on the side the monster faces. The three frames before the move
    // would show a repeated "start" if each tick began a new wait.
    TestMonster monster = Watcher(hero, 5);
    Frames(3);
    hero.MoveTo({4, 0});
    Frames(2);
    EXPECT_FALSE(service->WaitingTurn());
    EXPECT_GT(monster.FacingX(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

// The pending turn outlives the service.
TEST_F(LookAtService, APendingTurnCompletesAfterTheTreeStops) {
    TestHero hero = MakeHero({-4, 0});
    TestMonster monster = Watcher(hero, 0.3f);
    Frames(1);
    // The tree stops with most of the 0.3 s delay left, and the 0.5 s run afterwards covers the
    // rest. The chase node behaves differently: stopping it cancels its turn.
    monster.tree->StopBehaviour();
    GetWorld().RunFor(0.5);
    EXPECT_LT(monster.FacingX(), 0);
    EXPECT_FALSE(service->WaitingTurn());
}

}  // namespace
