// The damage receiver: its guards, the hit points, the out-of-hit-points step and the life steal.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/live/DamageExtension.h"
#include "foundation/events/EventID.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;
using thornvale::test::FighterSpec;
using thornvale::test::TestFighter;

class Damageable : public BattleTest {
protected:
    Damageable() {
        attacker = MakeFighter({"attacker", LiveObjectType::Character, {{"hp", 100}, {"p_dmg", 10}}});
        target = MakeFighter({"target", LiveObjectType::Monster, {{"hp", 30}}});
        GetWorld().RunFrames(1);  // the machines enter their first state
        target.damageable->m_OnTakeDamage.AddListener([this](const DamageResult& r) {
            ++taken;
            hpSeenByListener = r.receiverAttr->remainingHP;
        });
        target.damageable->m_OnOutOfHp.AddListener([this](const DamageResult&) { ++outOfHp; });
    }
    std::optional<DamageResult> Hit(float physic) {
        return target.damageable->TakeDamage(
            DamageExtension::GenerateDamageInfo(attacker.root, attacker.attributes, physic, 0));
    }

    TestFighter attacker, target;
    int taken = 0, outOfHp = 0;
    float hpSeenByListener = -1;
};

// 30 hit points and a hit of 50: 0 left, one out-of-hit-points, the dead state; later hits answer
// nothing.
TEST_F(Damageable, TheHitPointsStopAtZeroAndRunOutOnce) {
    auto first = Hit(50);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->physicDamage, 50);
    EXPECT_EQ(first->receiver, target.root);
    EXPECT_EQ(first->sender, attacker.root);
    EXPECT_FLOAT_EQ(target.attributes->remainingHP, 0);
    EXPECT_FLOAT_EQ(hpSeenByListener, 0);  // listeners already see the new hit points
    EXPECT_EQ(outOfHp, 1);
    GetWorld().RunFrames(1);
    EXPECT_TRUE(target.InDeadState());
    EXPECT_FALSE(Hit(5));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(outOfHp, 1);
    EXPECT_TRUE(target.damageable->LastDamageResult());
}

// Out of hit points comes first: even a shielded fighter that has left the dead state goes back.
TEST_F(Damageable, ADeadFighterOutsideTheDeadStateIsSentBack) {
    target.attributes->remainingHP = 0;
    target.damageable->m_canTakeDamage = true;
    ASSERT_TRUE(target.machine->IsInState(*target.live));
    EXPECT_FALSE(Hit(5));
    GetWorld().RunFrames(1);
    EXPECT_TRUE(target.InDeadState());
    EXPECT_EQ(taken, 0);
    // A machine without a current state is reported and nothing else happens.
    target.machine->StopBehaviour();
    EXPECT_FALSE(Hit(5));
    EXPECT_TRUE(logs_.Contains(DamageableBase::kCurrentStateNull));
}

// The shield answers nothing and does not start an invulnerable window.
TEST_F(Damageable, AShieldIgnoresHitsWithoutStartingTheInvulnerableTime) {
    target.damageable->m_invulnerableTime = 5;
    target.damageable->m_canTakeDamage = true;
    EXPECT_FALSE(Hit(5));
    EXPECT_FLOAT_EQ(target.attributes->remainingHP, 30);
    target.damageable->m_canTakeDamage = false;
    EXPECT_TRUE(Hit(5));
    EXPECT_FLOAT_EQ(target.attributes->remainingHP, 25);
}

// A new fighter is hit at once; within the invulnerable time nothing lands and the window is not
// stretched; after it the next hit lands.
TEST_F(Damageable, TheInvulnerableTimeCountsFromTheLastAppliedHit) {
    target.damageable->m_invulnerableTime = 0.5f;
    EXPECT_EQ(target.damageable->TimeLastTakeDamage(), -platform::Mathf::Infinity);
    EXPECT_TRUE(Hit(1));
    EXPECT_FALSE(Hit(1));  // the same frame
    GetWorld().RunFor(0.3);
    EXPECT_FALSE(Hit(1));
    GetWorld().RunFor(0.25);
    EXPECT_TRUE(Hit(1));
    EXPECT_FLOAT_EQ(target.attributes->remainingHP, 28);
    EXPECT_EQ(taken, 2);
}

struct Thrower : DamageableBase {
    void OnTakeDamage() override { throw std::runtime_error("feedback failed"); }
};

// A failing listener or override is logged; the hit goes on to the out-of-hit-points step.
TEST_F(Damageable, AFailingListenerOrOverrideDoesNotStopTheHit) {
    target.damageable->m_OnTakeDamage.AddListener(
        [](const DamageResult&) { throw std::runtime_error("bad"); });
    EXPECT_TRUE(Hit(40));
    EXPECT_EQ(outOfHp, 1);
    EXPECT_EQ(taken, 1);  // the listener after the failing one ran too

    auto other = MakeFighter({"other", LiveObjectType::Monster, {{"hp", 10}}});
    auto* thrower = other.root->AddComponent<Thrower>();
    thrower->m_dead = other.dead;
    int out = 0;
    thrower->m_OnOutOfHp.AddListener([&](const DamageResult&) { ++out; });
    logs_.Clear();
    EXPECT_TRUE(
        thrower->TakeDamage(DamageExtension::GenerateDamageInfo(attacker.root, attacker.attributes, 20, 0)));
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(logs_.ContainsSubstring("feedback failed"));
}

// A fighter taken out before any hit: the listeners get a result of no damage naming it.
TEST_F(Damageable, DeadInstantWithoutAHitRaisesAnEmptyResult) {
    std::optional<DamageResult> seen;
    target.damageable->m_OnOutOfHp.AddListener([&](const DamageResult& r) { seen = r; });
    target.damageable->DeadInstant();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->sender);
    EXPECT_EQ(seen->receiver, target.root);
    EXPECT_FLOAT_EQ(seen->physicDamage + seen->magicDamage + seen->trueDamage, 0);
    EXPECT_FLOAT_EQ(target.attributes->remainingHP, 0);
    GetWorld().RunFrames(1);
    EXPECT_TRUE(target.InDeadState());
}

TEST_F(Damageable, DeadInstantAfterAHitRaisesTheLastResult) {
    Hit(7);
    std::optional<DamageResult> seen;
    target.damageable->m_OnOutOfHp.AddListener([&](const DamageResult& r) { seen = r; });
    target.damageable->DeadInstant();
    ASSERT_TRUE(seen);
    EXPECT_FLOAT_EQ(seen->physicDamage, 7);
    EXPECT_EQ(seen->sender, attacker.root);
}

struct StealCase {
    const char* name;
    LiveObjectType senderType;
    float senderHp;  // of a total of 100
    float expectHp;  // after a hit of 50 with life steal 0.5
    bool expectPosted;
};

class LifeSteal : public BattleTest, public ::testing::WithParamInterface<StealCase> {};

// Half of a hit of 50 heals 25, up to the total; only the hero's heal is posted, with its total,
// its new hit points and its object; a sender already at 0 is not healed.
TEST_P(LifeSteal, HealsTheSenderUpToItsTotal) {
    const StealCase& c = GetParam();
    auto sender = MakeFighter({"sender", c.senderType, {{"hp", 100}, {"life_steal", 0.5f}}});
    auto target = MakeFighter({"target", LiveObjectType::Monster, {{"hp", 500}}});
    sender.attributes->remainingHP = c.senderHp;
    auto& posts = Listen(EventID::Battle::OnCharacterHpChanged);
    auto info = DamageExtension::GenerateDamageInfo(sender.root, sender.attributes, 50, 0);
    info.notCrit = true;
    auto result = DamageExtension::DealDamage(info, *target.root);
    ASSERT_TRUE(result);
    EXPECT_FLOAT_EQ(result->lifeStealed, 25);
    EXPECT_FLOAT_EQ(sender.attributes->remainingHP, c.expectHp);
    ASSERT_EQ(posts.calls.size(), c.expectPosted ? 1u : 0u);
    if (c.expectPosted) {
        EXPECT_FLOAT_EQ(std::any_cast<float>(posts.calls[0][0]), 100);
        EXPECT_FLOAT_EQ(std::any_cast<float>(posts.calls[0][1]), c.expectHp);
        EXPECT_EQ(std::any_cast<platform::GameObject*>(posts.calls[0][2]), sender.root);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Senders, LifeSteal,
    ::testing::Values(StealCase{"HeroHealed", LiveObjectType::Character, 50, 75, true},
                      StealCase{"HeroCappedAtTotal", LiveObjectType::Character, 90, 100, true},
                      StealCase{"HeroAtZeroNotHealed", LiveObjectType::Character, 0, 0, false},
                      StealCase{"MonsterHealedWithoutAPost", LiveObjectType::Monster, 50, 75, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
