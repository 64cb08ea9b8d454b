// The bee's dash, the wolf's bite and the box decorators.
#include <gtest/gtest.h>

#include <string>

#include "enemies/nodes/CheckEnemyInRect.h"
#include "enemies/nodes/OngAttack.h"
#include "enemies/nodes/SoiAttack.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::AnimationEvent;
using platform::GameObject;
using platform::Vec2;
using thornvale::test::EnemiesTest;
using thornvale::test::Outcome;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

// Builds a monster driven by the dash node and keeps that node and its outcome record as members.
// Bee() fills both, so a test must call it before reading either one.
class BeeDash : public EnemiesTest {
protected:
    TestMonster Bee(GameObject* enemy) {
        return MakeMonster({}, [&](TestMonster& m) {
            dash = m.Add<OngAttack>();
            dash->m_rectAttack = m.Rect("Sting", {0.5f, 0}, {1, 1});
            dash->m_enemyLayer = kHeroMask;
            // The target reaches the node through the blackboard: this string is the key, and the
            // entry set below holds the object. A null entry is how a test leaves the bee without
            // an enemy.
            dash->m_enemy = "enemy";
            m.blackboard->Set<GameObject*>("enemy", enemy);
            outcome = thornvale::test::WatchOutcome(m, *dash);
        });
    }
    OngAttack* dash = nullptr;
    Outcome outcome;
};

TEST_F(BeeDash, MovesToTheEnemyInHalfASecondAndSucceedsAfterPointSix) {
    TestHero hero = MakeHero({4, 2});
    TestMonster bee = Bee(hero.root);
    Frames(1);
    const double start = Now();
    EXPECT_EQ(bee.State(), "Attack");
    // The hero moves away meanwhile: the dash goes where it was at the start.
    hero.MoveTo({9, 2});
    // 0.52 s lies between the end of the movement at 0.5 s and the success at 0.6 s, so the bee
    // must already be at the hero's old place (4, 2) with no success reported yet.
    GetWorld().RunFor(0.52);
    EXPECT_NEAR(bee.Position().x, 4, 1e-3f);
    EXPECT_NEAR(bee.Position().y, 2, 1e-3f);
    EXPECT_TRUE(outcome.succeeded->times.empty());
    // The assertion ends the test if no success comes within a second, since times[0] would then
    // read an empty vector. The slack of 1.5 / 60 is 0.025 s.
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !outcome.succeeded->times.empty(); }, 1));
    EXPECT_NEAR(outcome.succeeded->times[0] - start, 0.6, 1.5 / 60);
}

TEST_F(BeeDash, WithoutAnEnemyTheDashFailsAtOnce) {
    TestMonster bee = Bee(nullptr);
    Frames(1);
    EXPECT_EQ(outcome.failed->times.size(), 1u);
    EXPECT_NE(bee.State(), "Attack");
    GetWorld().RunFor(1);
    EXPECT_NEAR(bee.Position().x, 0, 1e-6f);
}

// The timer of a dash cut short (the bee dies, or the tree moves on) finishes nothing else: a new
// dash started meanwhile still takes its own 0.6 s.
TEST_F(BeeDash, ADashsTimerFinishesOnlyThatDash) {
    TestHero hero = MakeHero({4, 0});
    TestMonster bee = Bee(hero.root);
    Frames(1);
    // The first dash is cut at 0.3 s, so its timer would run out about 0.3 s into the second one.
    // If it could finish the second dash, the success would be measured near 0.3 s instead of 0.6
    // s.
    GetWorld().RunFor(0.3);
    bee.tree->StopBehaviour();
    bee.tree->StartBehaviour();
    Frames(1);
    const double secondStart = Now();
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !outcome.succeeded->times.empty(); }, 2));
    EXPECT_NEAR(outcome.succeeded->times[0] - secondStart, 0.6, 1.5 / 60);
}

TEST_F(BeeDash, ATimerOutlivingItsBeeDoesNothing) {
    TestHero hero = MakeHero({4, 0});
    TestMonster bee = Bee(hero.root);
    Frames(1);
    // The bee goes while its 0.6 s timer is pending, and the second that follows carries the clock
    // past that moment. The error log is checked because the node went with its bee.
    GetWorld().Destroy(*bee.root);
    GetWorld().RunFor(1);
    EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 0);
}

struct BiteCase {
    std::string name;
    Vec2 hero;
    // Counts the requests of both nodes together: 2 means one hit from each.
    size_t hits;
};

class Bites : public EnemiesTest, public ::testing::WithParamInterface<BiteCase> {};

// Both bites deal the monster's current damages in their box on the attack event, whether or not
// the node runs.
TEST_P(Bites, HitWhatIsInTheirBoxOnTheEvent) {
    TestHero hero = MakeHero(GetParam().hero, {1, 1});
    OngAttack* bee = nullptr;
    SoiAttack* wolf = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        bee = m.Add<OngAttack>();
        bee->m_rectAttack = m.Rect("Sting", {1, 0}, {1, 1});
        bee->m_enemyLayer = kHeroMask;
        bee->m_enemy = "enemy";
        wolf = m.Add<SoiAttack>();
        wolf->m_attackRect = m.Rect("Jaws", {1, 0}, {1, 1});
        wolf->m_enemyLayer = kHeroMask;
    });
    Frames(1);
    // BaseMultiply adds a share of the base value, so 1 doubles it: the 20 expected below is 10 x
    // (1 + 1). Magic damage gets no modifier and stays at 2. The change comes before the bites so
    // that they have to use the raised value.
    monster.attributes->physic_damage.AddNode("rage", FloatNodes::NodeType::BaseMultiply, 1);
    monster.attributes->physic_damage.UpdateValue();
    // Neither node is put under the tree's root in this test, so it calls OnAwake and the event
    // handler itself.
    bee->OnAwake();
    wolf->OnAwake();
    bee->OnAttack(AnimationEvent{"OnAttack"});
    wolf->OnAttack(AnimationEvent{"OnAttack"});
    ASSERT_EQ(hero.Hits(), GetParam().hits);
    for (const auto& request : hero.receiver->requests) {
        EXPECT_FLOAT_EQ(request.info.physicDamage, 20);
        EXPECT_FLOAT_EQ(request.info.magicDamage, 2);
        EXPECT_EQ(request.info.sender.Get(), monster.root);
    }
}

// Both bite boxes span x 0.5 to 1.5 and y -0.5 to 0.5. A hero of size 1 at x 1.5 covers 1 to 2 and
// overlaps them; at x -1.5 it ends at -1, and at y 1.6 it begins at 1.1, clear of the top edge.
INSTANTIATE_TEST_SUITE_P(BiteNodes, Bites,
                         ::testing::Values(BiteCase{"InTheBox", {1.5f, 0}, 2},
                                           BiteCase{"BehindTheMonster", {-1.5f, 0}, 0},
                                           BiteCase{"AboveTheBox", {1, 1.6f}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemiesTest, TheWolfsBiteRunsUntilTheTreeAbortsIt) {
    SoiAttack* wolf = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        wolf = m.Add<SoiAttack>();
        wolf->m_attackRect = m.Rect("Jaws", {1, 0}, {1, 1});
        wolf->m_enemyLayer = kHeroMask;
        m.tree->SetRoot(platform::bt::Action(*wolf));
    });
    Frames(1);
    EXPECT_EQ(monster.State(), "Attack");
    GetWorld().RunFor(3);
    EXPECT_TRUE(wolf->IsRunning());
}

struct RectCase {
    std::string name;
    Vec2 hero;
    bool reverse;
    bool expected;
};

class EnemyInRect : public EnemiesTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(EnemyInRect, AnswersWhetherTheBoxHoldsAnEnemy) {
    MakeHero(GetParam().hero, {1, 1});
    CheckEnemyInRect* check = nullptr;
    // This node gets no settings and has to answer true in all four cases, wherever the hero
    // stands and whatever the other node's reversal says.
    CheckNearAttackPosition* near = nullptr;
    MakeMonster({}, [&](TestMonster& m) {
        check = m.Add<CheckEnemyInRect>();
        check->m_rect = m.Rect("Reach", {2, 0}, {2, 2});
        check->m_enemyLayer = kHeroMask;
        check->reverseResult = GetParam().reverse;
        near = m.Add<CheckNearAttackPosition>();
    });
    Frames(1);
    EXPECT_EQ(check->Condition(), GetParam().expected);
    EXPECT_TRUE(near->Condition());
}

// The box spans x 1 to 3. A hero of size 1 at x 2 covers 1.5 to 2.5 and is inside; at x 5 it
// begins at 4.5 and is outside. The reversed cases expect the opposite answers for the same
// places.
INSTANTIATE_TEST_SUITE_P(BiteNodes, EnemyInRect,
                         ::testing::Values(RectCase{"Inside", {2, 0}, false, true},
                                           RectCase{"Outside", {5, 0}, false, false},
                                           RectCase{"InsideReversed", {2, 0}, true, false},
                                           RectCase{"OutsideReversed", {5, 0}, true, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
