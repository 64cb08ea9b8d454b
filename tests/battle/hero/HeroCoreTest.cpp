/*
 * Drives the hero through whole frames and direct damage calls to check its hit points, its death,
 * its sense of the ground and its landing. Where posts matter, Listen is called before the act
 * that raises them, and posts.calls then keeps the arguments of each post in order. The damage
 * comes from a target whose attack is never played: DealDamage is called with the hero's object as
 * the one hit.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "battle/hero/UpdateOnGroundStatus.h"
#include "battle/live/DamageExtension.h"
#include "foundation/events/EventID.h"
#include "platform/animation/ParticleSystem.h"
#include "tests/battle/hero/HeroTest.h"

namespace thornvale::test {
namespace {

const AttributeDictionary kStats = {{"hp", 300}, {"p_dmg", 20}, {"move_speed", 5}, {"atk_speed", 1}};

class HeroCore : public HeroTest {};

// The cast needs exactly a float in the post: an int or a double throws bad_any_cast and fails the
// test.
float Arg(const std::any& a) {
    return std::any_cast<float>(a);
}

TEST_F(HeroCore, StatsAndEveryAppliedHitPostTheHitPoints) {
    // Listening starts before MakeHero because giving the hero its stats already posts once.
    auto& posts = Listen(EventID::Battle::OnCharacterHpChanged);
    MakeHero(kStats);
    ASSERT_EQ(posts.calls.size(), 1u);
    EXPECT_FLOAT_EQ(Arg(posts.calls[0][0]), 300);
    EXPECT_FLOAT_EQ(Arg(posts.calls[0][1]), 300);

    TestFighter monster = MakeTarget({3, 0.8f});
    DamageExtension::DealDamage(monster.root, monster.attributes, 50, 0, hero()->GetGameObject());
    ASSERT_EQ(posts.calls.size(), 2u);
    // The first argument stays at the full 300 while the second drops to 300 - 50 = 250.
    EXPECT_FLOAT_EQ(Arg(posts.calls[1][0]), 300);
    EXPECT_FLOAT_EQ(Arg(posts.calls[1][1]), 250);

    // Within the hero's short invulnerability the next hit applies nothing and posts nothing.
    DamageExtension::DealDamage(monster.root, monster.attributes, 50, 0, hero()->GetGameObject());
    EXPECT_EQ(posts.calls.size(), 2u);
}

TEST_F(HeroCore, TheDeadStateSwitchesControlOffAndReportsTheKillOnce) {
    auto& kills = Listen(EventID::Battle::OnLiveObjectKilled);
    MakeHero(kStats);
    Stick(1);
    // The stick stays at 1 from here on, so the zero speed below comes from the death and not from
    // a released stick.
    Frames(5);
    TestFighter monster = MakeTarget({3, 0.8f});
    DamageExtension::DealDamage(monster.root, monster.attributes, 1000, 0, hero()->GetGameObject());
    Frames(1);
    EXPECT_EQ(State(), "Dead");
    EXPECT_FALSE(hero()->input->m_active);
    EXPECT_NEAR(Velocity().x, 0, 1e-4f);
    EXPECT_EQ(hero()->info->Status(), LiveStatus::Killed);

    // Sent back to the dead state by a later hit: no second report.
    GoTo("Idle");
    // GoTo only files a request; this frame carries it out, so the next hit finds the hero out of
    // the dead state.
    Frames(1);
    DamageExtension::DealDamage(monster.root, monster.attributes, 10, 0, hero()->GetGameObject());
    Frames(1);
    EXPECT_EQ(State(), "Dead");
    EXPECT_EQ(kills.calls.size(), 1u);
    TapAndRun("Jump");
    EXPECT_EQ(State(), "Dead");
}

TEST_F(HeroCore, TheGroundIsFeltFromTheFirstFrameAndLostInTheAir) {
    // MakeHero would run three frames before returning, so the template is instantiated here to
    // look at the very first one. The fixture's own hero pointer stays null, which rules out
    // State() and Velocity() in this test.
    platform::Template* tmpl = GetWorld().GetResources().Load("Character/vuro");
    platform::GameObject* root = GetWorld().Instantiate(*tmpl, nullptr, {0, 0.8f, 0});
    auto* hero = root->GetComponent<CharacterComponents>();
    hero->SetAttribute(kStats);
    Frames(1);
    EXPECT_TRUE(hero->sharedVariable->onGround);
    EXPECT_EQ(root->GetComponent<platform::StateMachine>()->CurrentState()->Name(), "Idle");
    root->GetTransform().SetPosition({0, 3, 0});
    Frames(2);
    EXPECT_FALSE(hero->sharedVariable->onGround);
    EXPECT_TRUE(RunUntil([&] { return hero->sharedVariable->onGround; }));
    EXPECT_TRUE(UpdateOnGroundStatus::TouchesGround(*hero, 0.2f));
}

// The fall's landing check logs its changes and raises its lists: the template puffs dust.
TEST_F(HeroCore, LandingFromAFallIsReportedOnceWithAPuff) {
    MakeHero(kStats);
    TapAndRun("Jump", 6);
    TapAndRun("Dash");
    ASSERT_TRUE(RunUntilState("Fall"));
    auto* dust = hero()->GetGameObject().Find("Land Dust")->GetComponent<platform::ParticleSystem>();
    // No dust before the landing, so the live puff at the end can only come from it.
    EXPECT_FALSE(dust->IsAlive());
    ASSERT_TRUE(RunUntilState("Idle"));
    int enter = 0, exit = 0;
    for (const auto& e : logs_.Entries()) {
        enter += e.text == "On Enter Ground";
        exit += e.text == "On Exit Ground";
    }
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(exit, 0);
    EXPECT_TRUE(dust->IsAlive());
}

}  // namespace
}  // namespace thornvale::test
