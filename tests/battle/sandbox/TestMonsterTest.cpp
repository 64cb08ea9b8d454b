// The stand-in monster: it walks to the hero, shows what hits it, and out of hit points plays its
// death once and goes.
#include <gtest/gtest.h>

#include "battle/feedback/TakeDamageEffect.h"
#include "battle/feedback/TextDamageTemplates.h"
#include "battle/live/DamageExtension.h"
#include "battle/sandbox/TestMonster.h"
#include "foundation/events/EventID.h"
#include "platform/core/World.h"
#include "tests/battle/BattleTest.h"

namespace {

using platform::GameObject;
using platform::Ref;
using thornvale::test::BattleTest;

class StandInMonster : public BattleTest {
protected:
    StandInMonster() {
        TestMonster::Register(GetWorld(), "stand-in");
        auto* ground = GetWorld().CreateGameObject("ground");
        ground->SetLayer(BattleLayers::Ground);
        ground->GetTransform().SetPosition({0, -1, 0});
        ground->AddComponent<platform::BoxCollider2D>()->SetSize({100, 2});
        monster =
            GetWorld().Instantiate(*GetWorld().GetResources().Load("Enemy/stand-in"), nullptr, {0, 0.8f, 0});
        components = monster->GetComponent<MonsterComponents>();
        components->attributes->ImportFrom({{"hp", 30}, {"move_speed", 2}, {"p_dmg", 5}}, true);
    }
    GameObject* Hero(float x) {
        auto hero = MakeFighter(
            {"hero", LiveObjectType::Character, {{"hp", 100}}, {x, 0.8f}, BattleLayers::Character});
        hero.root->SetTag("Player");
        return hero.root;
    }

    GameObject* monster = nullptr;
    MonsterComponents* components = nullptr;
};

TEST_F(StandInMonster, WalksToTheHeroFacingItAndStops) {
    GameObject* hero = Hero(-6);
    GetWorld().RunFor(1);
    EXPECT_NEAR(monster->GetTransform().Position().x, -2, 0.2);
    EXPECT_LT(monster->GetTransform().Right().x, 0);
    GetWorld().RunFor(4);
    EXPECT_NEAR(monster->GetTransform().Position().x, hero->GetTransform().Position().x, 0.5);
    // Standing in the hero, its touch hurts it once.
    EXPECT_FLOAT_EQ(hero->GetComponent<LiveAttributes>()->remainingHP, 95);
}

TEST_F(StandInMonster, StandsStillWithoutAHero) {
    GetWorld().RunFor(1);
    EXPECT_NEAR(monster->GetTransform().Position().x, 0, 1e-3);
}

TEST_F(StandInMonster, DiesOnceReportingTheKillAndGoes) {
    auto& kills = Listen(EventID::Battle::OnLiveObjectKilled);
    GetWorld().RunFrames(2);
    Ref<GameObject> self = monster;
    auto killer = MakeFighter({"killer", LiveObjectType::Character, {}, {-20, 0}, BattleLayers::Character});
    auto hit = DamageExtension::DealDamage(killer.root, killer.attributes, 50, 0, *monster);
    ASSERT_TRUE(hit);
    GetWorld().RunFrames(2);
    EXPECT_TRUE(components->animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_EQ(components->info->Status(), LiveStatus::Killed);
    GetWorld().RunFor(0.5);
    // Hits on the dying monster change nothing.
    EXPECT_FALSE(DamageExtension::DealDamage(killer.root, killer.attributes, 50, 0, *monster));
    GetWorld().RunFor(0.6);
    EXPECT_FALSE(self);
    ASSERT_EQ(kills.calls.size(), 1u);
    EXPECT_FALSE(logs_.Contains(LiveInfo::kDestroyedWhileLive));
}

// The template wires its feedback to its receiver: a number, the bar, the flash, and a flinch from the
// front that the walk does not cancel.
TEST_F(StandInMonster, AHitFromTheFrontShowsItselfAndFlinches) {
    GameObject* hero = Hero(-6);
    GetWorld().RunFor(0.3);
    auto hit = DamageExtension::DealDamage(hero, hero->GetComponent<LiveAttributes>(), 12, 0, *monster);
    ASSERT_TRUE(hit);
    EXPECT_EQ(GetWorld().FindObjectsOfType<TextDamageMotion>().size(), 1u);
    EXPECT_FLOAT_EQ(monster->GetComponent<TakeDamageEffect>()->m_imageHpFill->FillAmount(), 18.0f / 30);
    EXPECT_FLOAT_EQ(components->renderer->FillPhase(), 1);
    GetWorld().RunFrames(2);
    EXPECT_TRUE(components->animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    EXPECT_GT(components->body->Velocity().x, 1);  // pushed away from the hero, on its left
    GetWorld().RunFor(0.5);
    EXPECT_TRUE(components->animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_LT(components->body->Velocity().x, 0);  // walking at the hero again
}

}  // namespace
