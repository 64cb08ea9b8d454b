/*
 * Plays the hero's ground combo and air attack through key presses and checks the blows, their
 * timing, the steps, the sparks and the ways out of each attack. The usual course is to make the
 * hero with chosen stats, put up a target whose damage listener records into a Hits, press Attack
 * and run frames until the state changes. The recorded results and times are then compared with
 * the expected ones. The hero must exist before his nodes are fetched or his keys pressed, and a
 * Hits must outlive the target that writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hero/attack/AttackOnAir.h"
#include "battle/hero/attack/AttackOnGround.h"
#include "battle/hero/attack/HitSparks.h"
#include "battle/skills/Skill_1.h"
#include "foundation/pool/ObjectPoolSystemManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/battle/hero/HeroTest.h"
#include "tests/support/TestNames.h"

namespace thornvale::test {
namespace {

using thornvale::test::PrintTo;

// A physical damage of 100 makes a blow's percentage and its damage the same number.
const AttributeDictionary kStats = {{"hp", 1000}, {"p_dmg", 100}, {"move_speed", 5}, {"atk_speed", 1}};

// What a target took, hit by hit.
struct Hits {
    // Both lists grow together, so results[i] landed at times[i].
    std::vector<DamageResult> results;
    std::vector<double> times;
};

class HeroAttacks : public HeroTest {
protected:
    // A long still target in front of the hero, whatever its steps.
    TestFighter WideTarget(Hits& hits) {
        // Centred at x = 5 and 9 wide, the target reaches from 0.5 to 9.5, so the combo's forward
        // steps do not carry the hero past it. Its million hit points keep it alive through any
        // number of blows here.
        TestFighter target = MakeTarget({5, 0.8f}, {{"hp", 1000000}}, {9, 1.6f});
        target.damageable->m_OnTakeDamage.AddListener([this, &hits](const DamageResult& r) {
            hits.results.push_back(r);
            hits.times.push_back(Now());
        });
        return target;
    }
    // Up in the air, facing right, in the jump.
    void Airborne() {
        TapAndRun("Jump", 6);
        ASSERT_EQ(State(), "Jump");
    }
};

// ---------------------------------------------------------------- the ground combo

struct ComboCase {
    const char* name;
    float atkSpeed;
    int blows;
};

class HeroComboLength : public HeroAttacks, public ::testing::WithParamInterface<ComboCase> {};

// The state lasts while the last press is younger than 0.3 s and deals the blows whose events fall
// in that time; a faster attack speed plays more of the clip in it.
TEST_P(HeroComboLength, OnePressLastsAboutThreeTenthsOfASecond) {
    AttributeDictionary stats = kStats;
    stats["atk_speed"] = GetParam().atkSpeed;
    MakeHero(stats);
    Hits hits;
    WideTarget(hits);
    TapAndRun("Attack");
    ASSERT_EQ(State(), "Attack On Ground");
    // The attack speed is applied to the animator, and it must be back at 1 once the attack ends,
    // or the next state's clip would play at the attack's speed.
    EXPECT_FLOAT_EQ(hero()->animator->Speed(), GetParam().atkSpeed);
    const double begin = Now();
    ASSERT_TRUE(RunUntil([&] { return State() != "Attack On Ground"; }));
    // States change on whole frames, so the end can miss 0.3 s by a frame or so.
    EXPECT_NEAR(Now() - begin, 0.3, 1.5 * kFrame);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(static_cast<int>(hits.results.size()), GetParam().blows);
    EXPECT_FLOAT_EQ(hero()->animator->Speed(), 1);
}

// The clip lasts 0.36 s and has three blows. At speed 1 the 0.3 s window reaches all three. At
// speed 2 it plays 0.6 s of clip: one full pass with three blows, then 0.24 s of a second pass
// with two more, which makes 5.
INSTANTIATE_TEST_SUITE_P(Speeds, HeroComboLength,
                         ::testing::Values(ComboCase{"Normal", 1, 3}, ComboCase{"Double", 2, 5}), CaseName{});

TEST_F(HeroAttacks, PressingWithinTheWindowKeepsTheComboGoing) {
    MakeHero(kStats);
    Hits hits;
    WideTarget(hits);
    TapAndRun("Attack");
    // Fifteen frames are 0.25 s, so each press comes before the 0.3 s since the last one have run
    // out.
    for (int i = 0; i < 3; ++i) TapAndRun("Attack", 15);
    EXPECT_EQ(State(), "Attack On Ground");
    RunUntilState("Idle");
    // Three presses 0.25 s apart keep it for about a second: the clip of 0.36 s plays through twice.
    EXPECT_GE(hits.results.size(), 7u);
}

// percents are the skill's shares of the three blows in hundredths; damage is the physical damage
// expected from each.
struct PercentCase {
    const char* name;
    float percents[3];
    float damage[3];
};

class HeroComboShares : public HeroAttacks, public ::testing::WithParamInterface<PercentCase> {};

// Each blow deals the hero's damage times the combo skill's share of that blow; a share of 0 deals
// nothing at all (a request of 0 is not raised to 1).
TEST_P(HeroComboShares, EachBlowTakesItsShareOfTheDamage) {
    MakeHero({{"hp", 1000}, {"p_dmg", 100}, {"m_dmg", 40}, {"atk_speed", 1}});
    Skill_1& skill = Node<Skill_1>();
    skill.SetSkillParameterData({{"damage1", GetParam().percents[0]},
                                 {"damage2", GetParam().percents[1]},
                                 {"damage3", GetParam().percents[2]}});
    Hits hits;
    WideTarget(hits);
    TapAndRun("Attack");
    RunUntilState("Idle");
    // Even a share of 0 reports a result for its blow, so three are expected in the all-zero case
    // too.
    ASSERT_EQ(hits.results.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(hits.results[i].physicDamage, GetParam().damage[i]) << "blow " << i;
        // Magic damage is 40 against 100 physical, so the same share gives 0.4 times the physical
        // result: a blow of 110 percent deals 110 and 44.
        EXPECT_FLOAT_EQ(hits.results[i].magicDamage, GetParam().damage[i] * 0.4f) << "blow " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, HeroComboShares,
                         ::testing::Values(PercentCase{"FromTheGameData", {100, 110, 150}, {100, 110, 150}},
                                           PercentCase{"AllZero", {0, 0, 0}, {0, 0, 0}},
                                           PercentCase{"OnlyTheThrust", {0, 0, 50}, {0, 0, 50}}),
                         CaseName{});

TEST_F(HeroAttacks, AMissStillStepsForward) {
    MakeHero(kStats);
    const float x = Position().x;
    TapAndRun("Attack");
    RunUntilState("Idle");
    // Three steps of 10 units a second for 0.1 s each.
    EXPECT_GT(Position().x - x, 1.5f);
    // The full distance is 3 x 10 x 0.1 = 3 units. The upper limit adds a little for whole frames,
    // and the lower one of 1.5 allows for steps that are cut short.
    EXPECT_LT(Position().x - x, 3.2f);
    EXPECT_FALSE(Node<AttackOnGround>().Stepping());
    EXPECT_NEAR(Velocity().x, 0, 1e-4f);
}

TEST_F(HeroAttacks, ABlowWithoutAHitBoxIsIgnoredWithOneWarning) {
    MakeHero(kStats);
    Hits hits;
    WideTarget(hits);
    AttackOnGround& attack = Node<AttackOnGround>();
    // Blows are numbered from 0, so this empties the box of the middle one and leaves blows 0 and
    // 2 able to hit.
    attack.m_listAttackRange[1] = {};
    TapAndRun("Attack");
    const float x = Position().x;
    platform::AnimationEvent blow{"OnAttack", "", 5, 0};
    // Sent twice on purpose: the warning is expected once for each blow number, not once for each
    // event. An ignored blow must not start a step either.
    attack.OnAttack(blow);
    attack.OnAttack(blow);
    EXPECT_TRUE(hits.results.empty());
    EXPECT_FALSE(attack.Stepping());
    EXPECT_FLOAT_EQ(Position().x, x);
    RunUntilState("Idle");
    EXPECT_EQ(hits.results.size(), 2u);  // blow 1 has lost its box
    auto count = [&](const std::string& text) {
        int n = 0;
        for (const auto& e : logs_.Entries()) n += e.text == text && e.level == platform::LogLevel::Warning;
        return n;
    };
    EXPECT_EQ(count("OnAttack 5 has no hit box; the blow is ignored"), 1);
    EXPECT_EQ(count("OnAttack 1 has no hit box; the blow is ignored"), 1);
}

TEST_F(HeroAttacks, BlowsLandOnlyWhileTheAttackRuns) {
    MakeHero(kStats);
    Hits hits;
    WideTarget(hits);
    // The event is sent while the hero is not attacking, as a late animation event could be, and
    // must deal nothing.
    Node<AttackOnGround>().OnAttack({"OnAttack", "", 0, 0});
    EXPECT_TRUE(hits.results.empty());
}

// ---------------------------------------------------------------- sparks

struct SparkCase {
    const char* name;
    platform::Vec2 receiver;
    uint32_t mask;
    bool shown;
    platform::Vec2 at;
};

class HeroSparks : public HeroAttacks, public ::testing::WithParamInterface<SparkCase> {};

// From (0, 1) towards a target 1 wide: the spark sits where the ray meets the target's near edge,
// pushed 0.3 into it.
TEST_P(HeroSparks, ASparkSitsWhereTheRayMeetsTheReceiver) {
    TestFighter target = MakeTarget(GetParam().receiver, {{"hp", 100}}, {1, 1});
    Frames(1);
    DamageResult hit;
    hit.receiver = target.root;
    auto at = HitSparks::SparkPoint({0, 1}, hit, GetParam().mask, 0.3f);
    // Whether there is a spark at all is compared first; a case without one ends here, and its
    // position is not read.
    ASSERT_EQ(at.has_value(), GetParam().shown);
    if (!at) return;
    EXPECT_NEAR(at->x, GetParam().at.x, 1e-4f);
    EXPECT_NEAR(at->y, GetParam().at.y, 1e-4f);
}

// The target at x = 3 has its near edge at 2.5, and 0.3 further in gives 2.8; behind the hero the
// signs turn round. A receiver on the origin gives no direction, so the spark stays at the origin.
// With only the ground in the mask the ray finds no monster and there is no spark.
INSTANTIATE_TEST_SUITE_P(
    Rays, HeroSparks,
    ::testing::Values(SparkCase{"Ahead", {3, 1}, 1u << BattleLayers::Monster, true, {2.8f, 1}},
                      SparkCase{"Behind", {-3, 1}, 1u << BattleLayers::Monster, true, {-2.8f, 1}},
                      SparkCase{"OnTheOrigin", {0, 1}, 1u << BattleLayers::Monster, true, {0, 1}},
                      SparkCase{"OffTheMask", {3, 1}, 1u << BattleLayers::Ground, false, {}}),
    CaseName{});

TEST_F(HeroAttacks, EachBlowThatHitsShowsASparkFromThePoolForTwoSeconds) {
    MakeHero(kStats);
    Hits hits;
    WideTarget(hits);
    TapAndRun("Attack");
    RunUntilState("Idle");
    auto storage =
        ObjectPoolSystem::ObjectPoolSystemManager::Instance().GetStorage("hit effect atk on ground");
    ASSERT_TRUE(storage);
    auto sparks = [&] {
        int shown = 0;
        for (platform::ParticleSystem* p : GetWorld().FindObjectsOfType<platform::ParticleSystem>())
            if (p->GetGameObject().Name().find("vuro hit spark") != std::string::npos) ++shown;
        return shown;
    };
    // The combo is over in about 0.3 s, so all three sparks, one for each blow, are still within
    // their two seconds.
    EXPECT_EQ(sparks(), 3);
    GetWorld().RunFor(2.1);
    EXPECT_EQ(sparks(), 0);
}

// ---------------------------------------------------------------- the air attack

TEST_F(HeroAttacks, TheFireRingPulsesEveryFifthOfASecondAtHalfDamage) {
    MakeHero({{"hp", 1000}, {"p_dmg", 100}, {"m_dmg", 20}});
    Airborne();
    Hits hits;
    // The target is 5 high and centred 2 above the hero, from 0.5 below his present height to 4.5
    // above it, so he stays beside it while he rises and falls.
    TestFighter target = MakeTarget({0.8f, Position().y + 2}, {{"hp", 100000}}, {0.6f, 5});
    target.damageable->m_OnTakeDamage.AddListener([&](const DamageResult& r) {
        hits.results.push_back(r);
        hits.times.push_back(Now());
    });
    AttackOnAir& air = Node<AttackOnAir>();
    TapAndRun("Attack");
    ASSERT_EQ(State(), "Attack On Air");
    EXPECT_FALSE(air.m_fireRoll->ActiveSelf());
    // The ring is not lit when the state begins; it comes on later in the same attack and must be
    // off again as soon as the state is left.
    RunUntil([&] { return air.m_fireRoll->ActiveSelf(); });
    EXPECT_EQ(State(), "Attack On Air");
    EXPECT_TRUE(hero()->afterimageTrail->TrailActive());
    RunUntil([&] { return State() != "Attack On Air"; });
    EXPECT_FALSE(air.m_fireRoll->ActiveSelf());
    EXPECT_FALSE(hero()->afterimageTrail->TrailActive());
    ASSERT_GE(hits.results.size(), 2u);
    EXPECT_FLOAT_EQ(hits.results[0].physicDamage, 50);
    EXPECT_FLOAT_EQ(hits.results[0].magicDamage, 10);
    // The gap is strictly more than 0.2 s, because a pulse waits for the first frame after the
    // period has passed.
    for (size_t i = 1; i < hits.times.size(); ++i) EXPECT_GT(hits.times[i] - hits.times[i - 1], 0.2);
}

// The time of the last pulse is kept: an air attack right after another waits for the period to pass.
TEST_F(HeroAttacks, AirPulsesKeepTheirPeriodFromOneAttackToTheNext) {
    MakeHero(kStats);
    Airborne();
    AttackOnAir& air = Node<AttackOnAir>();
    std::vector<double> pulses;
    // Keeps each new value of the last pulse's time. The first entry is only the value found when
    // recording starts, so it takes two entries to show that a pulse was seen.
    auto note = [&] {
        if (pulses.empty() || air.TimeLastTakeDamage() != pulses.back())
            pulses.push_back(air.TimeLastTakeDamage());
    };
    auto record = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            note();
        }
    };
    TapAndRun("Attack");
    record(1);
    ASSERT_TRUE(RunUntil([&] {
        // Noting inside the condition catches the pulses that come while the test waits for the
        // fall.
        note();
        return State() == "Fall";
    }));
    ASSERT_GE(pulses.size(), 2u);
    const double lastOfFirst = pulses.back();
    Frames(3);
    TapAndRun("Attack");
    ASSERT_EQ(State(), "Attack On Air");
    record(1);
    EXPECT_EQ(pulses.back(), lastOfFirst);  // too soon for a pulse
    // Fourteen more frames bring the second attack to about 0.25 s, enough for the rest of the
    // period to pass. The next pulse must then come within a frame or so of its end.
    record(14);
    ASSERT_GT(pulses.back(), lastOfFirst);
    EXPECT_GT(pulses.back() - lastOfFirst, 0.2);
    EXPECT_LT(pulses.back() - lastOfFirst, 0.2 + 1.5 * kFrame);
}

TEST_F(HeroAttacks, LandingEndsTheAirAttackEvenWithAttackPressed) {
    MakeHero(kStats);
    Airborne();
    TapAndRun("Attack");
    ASSERT_EQ(State(), "Attack On Air");
    ASSERT_TRUE(RunUntil([&] {
        // Attack is pressed again at every check until the state ends, so a press is fresh at the
        // landing; the hero must still go to Idle and not on into a ground combo.
        Tap("Attack");
        return State() != "Attack On Air";
    }));
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(hero()->sharedVariable->onGround);
}

struct DashOutCase {
    const char* name;
    bool inTheAir;
};

class HeroDashOut : public HeroAttacks, public ::testing::WithParamInterface<DashOutCase> {};

// No counter limits the dash out of an attack, not even a spent air dash.
TEST_P(HeroDashOut, DashLeavesEitherAttack) {
    MakeHero(kStats);
    if (GetParam().inTheAir) {
        Airborne();
        TapAndRun("Dash", 3);
        TapAndRun("Attack");
        ASSERT_EQ(State(), "Attack On Air");
        // Confirms the premise: the air dash is used up before the attack is left, so the Dash
        // state reached below shows that the count is not consulted.
        ASSERT_EQ(hero()->sharedVariable->numberDashed, hero()->config->maxDash);
    } else {
        TapAndRun("Attack", 3);
        ASSERT_EQ(State(), "Attack On Ground");
    }
    TapAndRun("Dash");
    EXPECT_EQ(State(), "Dash");
}

INSTANTIATE_TEST_SUITE_P(Attacks, HeroDashOut,
                         ::testing::Values(DashOutCase{"OnTheGround", false}, DashOutCase{"InTheAir", true}),
                         CaseName{});

}  // namespace
}  // namespace thornvale::test
