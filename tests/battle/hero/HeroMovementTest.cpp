/*
 * Checks which state wins when inputs meet in one frame, how long a jump, a dash and a run hold,
 * and how many jumps and dashes the air allows. Each test writes the virtual stick and buttons,
 * steps the world by frames, then reads the state's name, the body's velocity or the shared
 * counters. Start times are read after the frame that began the state, so the waits are chosen
 * with a frame's margin in mind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/hero/states/JumpBase.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/hero/HeroTest.h"
#include "tests/support/TestNames.h"

namespace thornvale::test {
namespace {

using thornvale::test::PrintTo;

// The running speeds of 5 and -5 expected below follow from move_speed and must change with it.
const AttributeDictionary kStats = {{"hp", 1000}, {"p_dmg", 100}, {"move_speed", 5}, {"atk_speed", 1}};

class HeroMovement : public HeroTest {
protected:
    // Each HeroMovement test starts with the hero already settled on the ground; HeroPrecedence
    // has no such step and makes its hero in the test's body.
    void SetUp() override { MakeHero(kStats); }
    CharacterSharedVariable& Shared() { return *hero()->sharedVariable; }
};

// ---------------------------------------------------------------- precedence

struct PrecedenceCase {
    const char* name;
    std::function<void(HeroTest&)> play;  // ends with the frame that decides
    const char* expected;
};

class HeroPrecedence : public HeroTest, public ::testing::WithParamInterface<PrecedenceCase> {};

// Every state tests its conditions in a fixed order and the last request of the frame wins.
TEST_P(HeroPrecedence, TheLastConditionThatHoldsDecides) {
    MakeHero(kStats);
    // The cases count on a hero at rest, so a wrong start ends the test before the case is played.
    ASSERT_EQ(State(), "Idle");
    GetParam().play(*this);
    EXPECT_EQ(State(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HeroPrecedence,
    ::testing::Values(PrecedenceCase{"StickAndJumpFromIdle",
                                     [](HeroTest& t) {
                                         // The stick and the tap reach the hero in the same frame,
                                         // and the jump's request comes after the run's.
                                         t.Stick(1);
                                         t.TapAndRun("Jump");
                                     },
                                     "Jump"},
                      PrecedenceCase{"DashAndJumpFromIdle",
                                     [](HeroTest& t) {
                                         // Tap runs no frame of its own, so the dash is still
                                         // waiting when the jump's frame starts and both are
                                         // judged together.
                                         t.Tap("Dash");
                                         t.TapAndRun("Jump");
                                     },
                                     "Jump"},
                      PrecedenceCase{"JumpAndAttackFromRun",
                                     [](HeroTest& t) {
                                         t.Stick(1);
                                         // Three frames with the stick held bring the hero into
                                         // the run before the two buttons are tapped.
                                         t.Frames(3);
                                         t.Tap("Jump");
                                         t.TapAndRun("Attack");
                                     },
                                     "Attack On Ground"},
                      PrecedenceCase{"JumpAFrameBeforeTheDashEnds",
                                     [](HeroTest& t) {
                                         t.TapAndRun("Dash");
                                         // The loop leaves when at most two frames of the dash
                                         // remain, so the jump's frame is the last one before the
                                         // end. With a duration of 0.49 s, or 29.4 frames, it
                                         // stops after 28 frames and the jump is judged in the
                                         // 29th.
                                         const double begin = t.Now();
                                         while (t.Now() + 2 * HeroTest::kFrame - begin <
                                                t.hero()->config->dashDuration)
                                             t.Frames(1);
                                         t.TapAndRun("Jump");
                                     },
                                     "Jump"},
                      // The dash's own way out (Idle, with the stick at rest) comes after the jump.
                      PrecedenceCase{"JumpInTheFrameTheDashEnds",
                                     [](HeroTest& t) {
                                         t.TapAndRun("Dash");
                                         // A failed ASSERT inside the lambda leaves only the
                                         // lambda; the test's body still goes on to compare the
                                         // final state.
                                         ASSERT_EQ(t.State(), "Dash");
                                         // One frame later than the case above: for 29.4 frames
                                         // the loop stops after 29, so the jump's frame is the
                                         // 30th and the first in which the dash's time is up.
                                         const double begin = t.Now();
                                         while (t.Now() + HeroTest::kFrame - begin <
                                                t.hero()->config->dashDuration)
                                             t.Frames(1);
                                         t.TapAndRun("Jump");
                                     },
                                     "Idle"},
                      // Grounded in the air states is a landing; the air attack is tested last.
                      PrecedenceCase{"LandingFromAJumpWithAttack",
                                     [](HeroTest& t) {
                                         // Without any force the hero enters the jump but stays on
                                         // the ground, so only the jump's minimum time of 0.2 s
                                         // holds the landing back.
                                         t.hero()->config->jumpForce = 0;
                                         t.TapAndRun("Jump");
                                         // The loop stops where one more frame would pass 0.2 s.
                                         // The attack is thus tapped in the very frame in which
                                         // the landing is first allowed.
                                         const double start = t.Now();
                                         while (t.Now() + HeroTest::kFrame - start <= 0.2) t.Frames(1);
                                         ASSERT_EQ(t.State(), "Jump");
                                         t.TapAndRun("Attack");
                                     },
                                     "Attack On Air"},
                      PrecedenceCase{"LandingFromAFallWithAttack",
                                     [](HeroTest& t) {
                                         // A hero standing on the ground is put into the fall, so
                                         // the first frame the fall acts in meets both the landing
                                         // and the attack.
                                         t.GoTo("Fall");
                                         t.Frames(1);
                                         ASSERT_EQ(t.State(), "Fall");
                                         t.TapAndRun("Attack");
                                     },
                                     "Attack On Air"}),
    CaseName{});

// ---------------------------------------------------------------- jumps and dashes

TEST_F(HeroMovement, ASecondJumpWaitsATenthOfASecondAndAThirdIsRefused) {
    TapAndRun("Jump");
    ASSERT_EQ(State(), "Jump");
    const double start = Now();
    EXPECT_EQ(Shared().numberJumped, 1);
    EXPECT_NEAR(Velocity().y, 15, 0.5f);

    GetWorld().RunFrames(2);
    TapAndRun("Jump");  // 0.05 s in
    EXPECT_EQ(Shared().numberJumped, 1);

    // Waiting for 0.12 s rather than 0.1 s leaves more than one frame of margin over the required
    // pause.
    RunUntil([&] { return Now() - start > 0.12; });
    const float before = Velocity().y;
    TapAndRun("Jump");
    EXPECT_EQ(State(), "Jump");
    EXPECT_EQ(Shared().numberJumped, 2);
    EXPECT_GT(Velocity().y, before);  // a fresh launch
    EXPECT_NEAR(Velocity().y, 15, 0.5f);

    // Eleven frames, the tap's included, are about 0.18 s. The tenth of a second has passed, so it
    // is the count of two that refuses this jump.
    GetWorld().RunFrames(10);
    TapAndRun("Jump");
    EXPECT_EQ(Shared().numberJumped, 2);
    // A third launch would bring the speed back near 15; staying below 14 shows that none took
    // place.
    EXPECT_LT(Velocity().y, 15 - 1);
}

TEST_F(HeroMovement, TheGroundDashTakesAnAttackOnlyPastHalfItsTime) {
    TapAndRun("Dash");
    ASSERT_EQ(State(), "Dash");
    const double begin = Now();
    Frames(1);
    EXPECT_NEAR(Velocity().x, 15, 1e-3f);
    // The two taps lie on either side of half the dash's time: just past 0.2 s the attack is
    // refused, past 0.26 s it is taken.
    RunUntil([&] { return Now() - begin > 0.2; });
    TapAndRun("Attack");
    EXPECT_EQ(State(), "Dash");
    RunUntil([&] { return Now() - begin > 0.26; });
    TapAndRun("Attack");
    EXPECT_EQ(State(), "Attack On Ground");
    // Leaving for an attack switches the trail off, while leaving for a jump keeps it on, as a
    // later test expects.
    EXPECT_FALSE(hero()->afterimageTrail->TrailActive());
}

TEST_F(HeroMovement, AJumpThatStaysOnTheGroundHoldsForTwoTenthsOfASecond) {
    // A launch this weak never takes the hero off the ground, so the state's own minimum time is
    // what is measured.
    hero()->config->jumpForce = 3;
    TapAndRun("Jump");
    const double start = Now();
    RunUntil([&] { return Now() - start >= 0.15; });
    EXPECT_TRUE(Shared().onGround);
    EXPECT_EQ(State(), "Jump");
    // The extra frame makes sure that a frame has been judged with more than 0.2 s on the clock.
    RunUntil([&] { return Now() - start > 0.2 + kFrame; });
    EXPECT_EQ(State(), "Idle");
}

TEST_F(HeroMovement, RunStopsAfterFourFramesWithoutInputAndKeepsItsFacing) {
    Stick(-1);
    GetWorld().RunFrames(10);
    ASSERT_EQ(State(), "Run");
    EXPECT_NEAR(Velocity().x, -5, 0.05f);
    // The facing is read from the transform's right axis, which points towards negative x when the
    // hero looks left.
    EXPECT_LT(hero()->GetTransform().Right().x, 0);

    Stick(0);
    GetWorld().RunFrames(3);
    EXPECT_EQ(State(), "Run");
    GetWorld().RunFrames(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_LT(hero()->GetTransform().Right().x, 0);  // an input of exactly 0 keeps the facing
}

TEST_F(HeroMovement, AnInactiveGateStopsTheHeroAndStartsNothing) {
    Stick(1);
    GetWorld().RunFrames(5);
    ASSERT_EQ(State(), "Run");
    // The stick is still at 1, but the gate's Horizontal() now gives 0, so the run ends after four
    // frames just as with a released stick.
    hero()->input->SetActive(false);
    GetWorld().RunFrames(4);
    EXPECT_EQ(State(), "Idle");
    for (const char* button : {"Jump", "Dash", "Attack"}) {
        TapAndRun(button);
        EXPECT_EQ(State(), "Idle") << button;
    }
    // The counters show that the refused presses were not even counted, which would have cost the
    // hero a jump or dash later.
    EXPECT_EQ(Shared().numberJumped, 0);
    EXPECT_EQ(Shared().numberDashed, 0);
    EXPECT_FLOAT_EQ(hero()->input->Horizontal(), 0);
}

TEST_F(HeroMovement, AJumpFromARunKeepsItsSpeedUntilTheStickChanges) {
    Stick(1);
    GetWorld().RunFrames(20);
    // The run has to be at full speed before the jump, or the speed kept in the air could not be
    // told from one still growing.
    ASSERT_NEAR(Velocity().x, 5, 0.01f);
    TapAndRun("Jump");
    ASSERT_EQ(State(), "Jump");
    GetWorld().RunFrames(10);
    EXPECT_NEAR(Velocity().x, 5, 0.01f);  // not the air speed the stick would steer to
    // A stick value other than the one held at the take-off turns air steering on; the speed then
    // goes to the stick times moveOnAirSpeed.
    Stick(0.5f);
    GetWorld().RunFrames(10);
    EXPECT_NEAR(Velocity().x, 0.5f * hero()->config->moveOnAirSpeed, 0.05f);
    // Going back to the value of the take-off does not bring the run's speed back: the change is
    // remembered until the jump ends.
    Stick(1);
    GetWorld().RunFrames(10);  // steering stays on for the rest of the jump
    EXPECT_NEAR(Velocity().x, hero()->config->moveOnAirSpeed, 0.05f);
}

TEST_F(HeroMovement, ADashEndsWithTheHeroStoppedUnlessItLeavesForAJump) {
    TapAndRun("Dash");
    RunUntilState("Idle");
    EXPECT_NEAR(Velocity().x, 0, 1e-4f);
    EXPECT_FALSE(hero()->afterimageTrail->TrailActive());

    GetWorld().RunFrames(2);
    TapAndRun("Dash");
    // Five frames are well inside the dash, so it is the jump that ends it and the usual stop at
    // its end is skipped.
    GetWorld().RunFrames(5);
    TapAndRun("Jump");
    ASSERT_EQ(State(), "Jump");
    EXPECT_TRUE(hero()->afterimageTrail->TrailActive());
    EXPECT_NEAR(Velocity().x, 15, 0.1f);  // the dash's momentum carries into the jump
}

TEST_F(HeroMovement, TheAirAllowsTwoJumpsAndOneDashUntilTheGroundResetsThem) {
    TapAndRun("Jump");
    // Eight frames take the hero clear of the ground, so the dash that follows counts as the one
    // in the air.
    GetWorld().RunFrames(8);
    TapAndRun("Dash");
    EXPECT_EQ(State(), "Dash");
    // A dash that ends in the air leads to the fall and not to Idle, and the counters are kept
    // because no ground was touched.
    RunUntilState("Fall");
    TapAndRun("Dash");
    EXPECT_EQ(State(), "Fall");  // the air dash is spent
    // The dash did not use up a jump: the two are counted apart.
    TapAndRun("Jump");
    EXPECT_EQ(State(), "Jump");  // the second jump
    RunUntilState("Idle");
    EXPECT_EQ(Shared().numberJumped, 0);
    EXPECT_EQ(Shared().numberDashed, 0);
}

}  // namespace
}  // namespace thornvale::test
