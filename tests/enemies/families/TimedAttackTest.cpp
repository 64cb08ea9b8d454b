// The timed attack: the clip's speed, one cycle of 1 / atk_speed, the rest in "Idle" when the clip
// is done early, the hit on the clip's event, an abort that leaves no late success, and an attack
// speed that is not positive.
#include <gtest/gtest.h>

#include <string>

#include "battle/bullet/NormalBullet.h"
#include "enemies/families/MonsterFamilies.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using thornvale::test::EnemiesTest;
using thornvale::test::MonsterSpec;
using thornvale::test::Outcome;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

class TimedAttacks : public EnemiesTest {
protected:
    TestMonster Attacker(float atkSpeed, float attackLength = 1.5f) {
        MonsterSpec spec;
        spec.attributes["atk_speed"] = atkSpeed;
        spec.attackLength = attackLength;
        return MakeMonster(spec, [&](TestMonster& m) {
            attack = m.Add<Monster::Zombie::AttackAction>();
            attack->m_rectAttack = m.Rect("Claws", {1, 0}, {1.5f, 1.5f});
            attack->m_enemyMask = kHeroMask;
            outcome = thornvale::test::WatchOutcome(m, *attack);
        });
    }
    // Runs until the first success; the states seen on the way, in order, without repeats.
    std::vector<std::string> RunToSuccess(const TestMonster& m, double timeout) {
        std::vector<std::string> seen;
        GetWorld().RunUntil(
            [&] {
                if (seen.empty() || seen.back() != m.State()) seen.push_back(m.State());
                return !outcome.succeeded->times.empty();
            },
            timeout);
        return seen;
    }
    Monster::Zombie::AttackAction* attack = nullptr;
    Outcome outcome;
};

struct CycleCase {
    std::string name;
    float atkSpeed;
    float clipSpeed;
    double cycle;  // seconds from the start to the success
    bool rests;    // idles before the success
};

class TimedAttackCycle : public TimedAttacks, public ::testing::WithParamInterface<CycleCase> {};

// The clip lasts 1.5 s at speed 1, so it reaches 0.85 after 1.275 s / clip speed.
TEST_P(TimedAttackCycle, PlaysTheClipAndSucceedsAfterItsCycle) {
    const CycleCase& c = GetParam();
    TestHero hero = MakeHero({1.2f, 0});
    TestMonster monster = Attacker(c.atkSpeed);
    monster.body->SetVelocity({1.5f, 0});
    Frames(1);
    const double start = Now();
    EXPECT_FLOAT_EQ(monster.animator->Speed(), c.clipSpeed);
    EXPECT_FLOAT_EQ(monster.body->Velocity().x, 0);
    EXPECT_EQ(monster.State(), "Attack");
    std::vector<std::string> seen = RunToSuccess(monster, 4);
    ASSERT_EQ(outcome.succeeded->times.size(), 1u);
    const double took = outcome.succeeded->times[0] - start;
    const double clipDone = 1.275 / c.clipSpeed;
    EXPECT_NEAR(took, std::max(c.cycle, clipDone), 3.5 / 60);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "Idle") != seen.end(), c.rests);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
    // The hit landed on the clip's event, once.
    EXPECT_EQ(hero.Hits(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TimedAttack, TimedAttackCycle,
                         ::testing::Values(
                             // Slow: the clip at the floor of 0.8333, then the rest of the 2 s in "Idle".
                             CycleCase{"Slow", 0.5f, 0.8333f, 2.0, true},
                             // At the floor: the clip takes longer than the 1.2 s cycle, no rest.
                             CycleCase{"AtTheFloor", 0.8333f, 0.8333f, 1.0 / 0.8333, false},
                             // Fast: a 0.5 s cycle, but the clip reaches 0.85 later: no rest.
                             CycleCase{"Fast", 2, 2, 0.5, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TimedAttacks, AnAbortPutsTheSpeedBackAndNoLateSuccessComes) {
    MakeHero({1.2f, 0});
    TestMonster monster = Attacker(0.5f);
    Frames(1);
    GetWorld().RunFor(1.4);  // resting in "Idle" by now
    monster.tree->StopBehaviour();
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1);
    EXPECT_FALSE(attack->m_attackFinished);
    GetWorld().RunFor(2);
    EXPECT_FALSE(attack->m_attackFinished);
    EXPECT_TRUE(outcome.succeeded->times.empty());
}

// Modifiers read at the start of the attack count: a haste before the start plays faster.
TEST_F(TimedAttacks, TheAttackSpeedIsReadAtTheStart) {
    TestMonster monster = Attacker(1);
    monster.attributes->atk_speed.AddNode("haste", FloatNodes::NodeType::BaseMultiply, 0.5f);
    monster.attributes->atk_speed.UpdateValue();
    Frames(1);
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 1.5f);
}

struct NotPositiveCase {
    std::string name;
    float atkSpeed;
};

class NotPositiveAttackSpeed : public TimedAttacks, public ::testing::WithParamInterface<NotPositiveCase> {};

// Counted as 0.1: a cycle of 10 s, logged once however many attacks.
TEST_P(NotPositiveAttackSpeed, CountsAsATenthAndEnds) {
    TestMonster monster = Attacker(GetParam().atkSpeed);
    Frames(1);
    const double start = Now();
    EXPECT_FLOAT_EQ(monster.animator->Speed(), 0.8333f);
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !outcome.succeeded->times.empty(); }, 11));
    EXPECT_NEAR(outcome.succeeded->times[0] - start, 10, 3.5 / 60);
    ASSERT_TRUE(GetWorld().RunUntil([&] { return outcome.succeeded->times.size() == 2; }, 11));
    int warnings = 0;
    for (const auto& entry : logs_.Entries()) warnings += entry.text.find("atk_speed") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

INSTANTIATE_TEST_SUITE_P(TimedAttack, NotPositiveAttackSpeed,
                         ::testing::Values(NotPositiveCase{"Zero", 0}, NotPositiveCase{"Negative", -1}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- ranged

void BuildTestBullet(GameObject& root) {
    auto* body = root.AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<platform::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.1f);
    root.SetLayer(BattleLayers::MonsterAttack);
    auto* bullet = root.AddComponent<NormalBullet>();
    bullet->m_body = body;
    bullet->m_speed = 5;
}

class RangedAttack : public EnemiesTest {
protected:
    TestMonster Shooter(GameObject* enemy) {
        GetWorld().GetResources().Register("Bullet/test thorn", BuildTestBullet);
        return MakeMonster({}, [&](TestMonster& m) {
            attack = m.Add<Monster::Nhim::AttackAction>();
            attack->m_attackPoint = m.Point("Muzzle", {0.5f, 0.5f});
            attack->m_bullet = "Bullet/test thorn";
            attack->m_enemy = "enemy";
            m.blackboard->Set<GameObject*>("enemy", enemy);
        });
    }
    Monster::Nhim::AttackAction* attack = nullptr;
};

TEST_F(RangedAttack, ShootsFromThePointTowardTheEnemyWithTheCurrentDamages) {
    TestHero hero = MakeHero({4.5f, 0.5f});
    TestMonster monster = Shooter(hero.root);
    Frames(1);
    attack->OnAwake();
    attack->OnAttack(platform::AnimationEvent{"OnAttack"});
    auto bullets = GetWorld().FindObjectsOfType<NormalBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_NEAR(bullets[0]->GetTransform().Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(bullets[0]->GetTransform().Position().y, 0.5f, 1e-5f);
    ASSERT_TRUE(GetWorld().RunUntil([&] { return hero.Hits() > 0; }, 2));
    EXPECT_FLOAT_EQ(hero.receiver->requests[0].info.physicDamage, 10);
    EXPECT_EQ(hero.receiver->requests[0].info.sender.Get(), monster.root);
}

TEST_F(RangedAttack, WithoutAnEnemyNoBulletIsFired) {
    Shooter(nullptr);
    Frames(1);
    attack->OnAwake();
    attack->OnAttack(platform::AnimationEvent{"OnAttack"});
    EXPECT_TRUE(GetWorld().FindObjectsOfType<NormalBullet>().empty());
}

// A template whose reference is missing: the node says so once and does nothing.
TEST_F(RangedAttack, AMissingBulletIsLoggedOnceAndNothingIsFired) {
    TestHero hero = MakeHero({4.5f, 0.5f});
    Shooter(hero.root);
    attack->m_bullet = "Bullet/none";
    Frames(1);
    attack->OnAwake();
    attack->OnAttack(platform::AnimationEvent{"OnAttack"});
    attack->OnAttack(platform::AnimationEvent{"OnAttack"});
    EXPECT_TRUE(GetWorld().FindObjectsOfType<NormalBullet>().empty());
    int reports = 0;
    for (const auto& entry : logs_.Entries()) reports += entry.text.find("m_bullet") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(attack->MissingReferences(), std::vector<std::string>{"TimedRangedAttack.m_bullet"});
}

}  // namespace
