// The carnivorous flower: its radars turn it toward the side where the enemy is, and it grows for
// 1.5 s untouchable and with its tree stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/live/DamageExtension.h"
#include "battle/live/DamageableBase.h"
#include "enemies/hoaanthit/HoaAnThitNodes.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::RectTransform;
using thornvale::test::EnemiesTest;
using thornvale::test::Outcome;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

// Holds a flower whose tree runs the detection, with the original radar boxes kept in left and
// right so that tests can tell whether the node has swapped its own references.
class Flower : public EnemiesTest {
protected:
    TestMonster Make() {
        return MakeMonster({}, [&](TestMonster& m) {
            detect = m.Add<Monster::HoaAnThit::DetectEnemyAction>();
            // Each box is 2 wide, so the left one covers x from -3 to -1 and the right one from 1
            // to 3.
            left = m.Rect("Radar Left", {-2, 0}, {2, 2});
            right = m.Rect("Radar Right", {2, 0}, {2, 2});
            detect->m_radarLeft = left;
            detect->m_radarRight = right;
            detect->m_enemyLayer = kHeroMask;
            outcome = thornvale::test::WatchOutcome(m, *detect);
        });
    }
    Monster::HoaAnThit::DetectEnemyAction* detect = nullptr;
    RectTransform* left = nullptr;
    RectTransform* right = nullptr;
    Outcome outcome;
};

// One frame of the flower's life: the heroes present during it and what must be true afterwards.
// The heroes are removed before the next step.
struct Step {
    std::vector<float> heroesX;
    bool succeeds;
    bool facesRight;
    bool swapped;  // the working radars are the noted pair swapped
};

// The steps share one flower, so each starts with the facing and the radar pair the last one left.
struct TurnCase {
    std::string name;
    std::vector<Step> steps;
};

class FlowerTurns : public Flower, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FlowerTurns, FollowTheRadarThatSeesTheEnemy) {
    TestMonster flower = Make();
    int step = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        std::vector<GameObject*> heroes;
        for (float x : s.heroesX) heroes.push_back(MakeHero({x, 0}, {1, 1}).root);
        // The list of successes grows over the whole case, so only an increase during this step's
        // frame counts.
        const size_t before = outcome.succeeded->times.size();
        Frames(1);
        EXPECT_EQ(outcome.succeeded->times.size() > before, s.succeeds);
        EXPECT_EQ(flower.FacingX() > 0, s.facesRight);
        // A half turn carries the box from x = -2 to x = 2 and the other one back. Swapping the
        // references keeps m_radarLeft on the world's left; without the swap the next hero on the
        // left would be taken for one on the right.
        EXPECT_EQ(detect->m_radarLeft.Get(), s.swapped ? right : left);
        EXPECT_EQ(detect->m_radarRight.Get(), s.swapped ? left : right);
        for (GameObject* hero : heroes) GetWorld().Destroy(*hero);
        // Runs the frame in which the old heroes are gone, so they cannot be seen in the next
        // step.
        Frames(1);
    }
}

// A hero at 9 is outside both boxes. With heroes on both sides the node succeeds but has no reason
// to turn.
INSTANTIATE_TEST_SUITE_P(
    FlowerRadar, FlowerTurns,
    ::testing::Values(TurnCase{"NeitherKeepsWatching", {{{9}, false, true, false}}},
                      TurnCase{"RightFacesRight", {{{2}, true, true, false}}},
                      TurnCase{"LeftTurnsAndSwaps", {{{-2}, true, false, true}}},
                      TurnCase{"BothKeepTheFacing", {{{-2, 2}, true, true, false}}},
                      // Turned left, the box noted as right now watches the left: a hero on the
                      // left again keeps it turned; one on the right turns it back and resets the pair.
                      TurnCase{
                          "LeftThenLeftThenRight",
                          {{{-2}, true, false, true}, {{-2}, true, false, true}, {{2}, true, true, false}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Flower, TurningLeftIsAHalfTurnAboutTheVerticalAxis) {
    TestMonster flower = Make();
    MakeHero({-2, 0}, {1, 1});
    Frames(1);
    const platform::Vec3 euler = flower.root->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 180, 1e-3f);
    // A half turn in the picture plane would also face left but put the flower on its head, with
    // an up of -1.
    EXPECT_NEAR(flower.root->GetTransform().Up().y, 1, 1e-5f);
    EXPECT_EQ(flower.State(), "Idle");
}

TEST_F(EnemiesTest, TheFlowerGrowsForOneAndAHalfSecondsUntouchableAndIdle) {
    Monster::HoaAnThit::GrowUp* grow = nullptr;
    thornvale::test::Marker* tick = nullptr;
    platform::BoxCollider2D* hurtBox = nullptr;
    TestHero hero = MakeHero({1, 0});
    TestMonster flower = MakeMonster({}, [&](TestMonster& m) {
        // The root's own box would answer the swings below even while the flower is growing, so it
        // is switched off and the child box is the only one left to hit.
        m.root->GetComponent<platform::BoxCollider2D>()->SetEnabled(false);
        auto* machine = m.Add<platform::StateMachine>();
        grow = m.Add<Monster::HoaAnThit::GrowUp>();
        auto* damageable = m.Add<DamageableBase>();
        machine->AddState("Grow Up", grow);
        machine->AddAlwaysOnNode(*damageable);
        m.components->damageable = damageable;
        GameObject* hurt = GetWorld().CreateGameObject("Hurt Box", m.root);
        // The swing's mask holds just this layer; on another one the box would be missed even
        // after growing.
        hurt->SetLayer(BattleLayers::Monster);
        hurtBox = hurt->AddComponent<platform::BoxCollider2D>();
        hurtBox->SetIsTrigger(true);
        grow->m_colliderTakeDamage = hurtBox;
        grow->m_behaviourTree = m.tree;
        // The marker records when it is ticked, so its first entry tells when the tree began to
        // run.
        tick = m.Add<thornvale::test::Marker>();
        m.tree->SetRoot(platform::bt::Action(*tick));
    });
    const uint32_t monsters = 1u << BattleLayers::Monster;
    // Swings a 3 by 3 area centred on the flower and returns what it hit. The hero stands inside
    // it too, but the mask leaves the hero out.
    auto swing = [&] {
        return DamageExtension::DealDamageArea(DamageExtension::GenerateDamageInfo(hero.root, nullptr, 5, 0),
                                               platform::Vec2{0, 0}, platform::Vec2{3, 3}, monsters, 0);
    };
    Frames(1);
    // Taken after the first frame, in which the growth begins, so that the 1.5 s are measured from
    // there.
    const double start = Now();
    EXPECT_FALSE(hurtBox->Enabled());
    EXPECT_FALSE(flower.tree->IsRunning());
    // The checks lie on either side of the end of the growth: 1.4 s is still inside it, and the
    // further 0.2 s reach 1.6 s, just past it.
    GetWorld().RunFor(1.4);
    EXPECT_TRUE(tick->times.empty());
    EXPECT_TRUE(swing().empty());
    EXPECT_FALSE(grow->Grown());
    GetWorld().RunFor(0.2);
    EXPECT_TRUE(grow->Grown());
    EXPECT_TRUE(hurtBox->Enabled());
    ASSERT_FALSE(tick->times.empty());
    // The tolerance of two and a half frames covers the steps between the end of the growth and
    // the tree's first tick.
    EXPECT_NEAR(tick->times.front() - start, 1.5, 2.5 / 60);
    Frames(1);
    // The same swing that found nothing during the growth now hits exactly the child box.
    EXPECT_EQ(swing().size(), 1u);
}

}  // namespace
