/*
 * Checks the helpers that tell when an animation state has played far enough and those that turn a
 * linear volume into decibels and back. The animation tests share one small state machine, which
 * the fixture has already run for a frame, and then move time forward by running the world. A wait
 * is a routine on a component: it polls the animator, calls back once and ends early if that
 * component stops its routines. The volume tests need a mixer alone, no world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/utility/AnimatorExtension.h"
#include "foundation/utility/MixerVolumeExtension.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Has no behaviour of its own; it is there to carry the waiting routines, so that a test can stop
// them.
struct Runner : Component {};

class AnimationWaits : public WorldTest {
protected:
    Animator* animator = nullptr;
    Runner* runner = nullptr;
    // ToSelf(false) keeps a second trigger from restarting an attack in progress. The attack lasts
    // 0.5 s and then blends into Idle for 0.1 s. The closing frame puts the animator into Idle
    // before a test begins.
    void SetUp() override {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Attack");
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Attack", 0.5f, false);
        controller->AddAnyStateTransition("Attack").If("Attack").ToSelf(false);
        controller->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
        controller->AddState("Cast", 0.5f, false);  // holds its last frame: nothing leaves it
        auto* go = GetWorld().CreateGameObject("hero");
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
        runner = go->AddComponent<Runner>();
        GetWorld().RunFrames(1);
    }
};

TEST_F(AnimationWaits, IsAnimationFinishedAppliesThisFramesTriggerFirst) {
    // Even with a threshold of 0 the answer is false while another state is playing.
    EXPECT_FALSE(AnimatorExtension::IsAnimationFinished(*animator, "Attack", 0));
    animator->SetTrigger("Attack");
    EXPECT_TRUE(AnimatorExtension::IsAnimationFinished(*animator, "Attack", 0));  // taken by the zero update
    EXPECT_TRUE(AnimatorExtension::IsAnimationFinished(*animator, "Base Layer.Attack", 0));
    EXPECT_FALSE(AnimatorExtension::IsAnimationFinished(*animator, "Attack", 0.82f));
    // The threshold is a share of the state's length: 0.82 of 0.5 s is 0.41 s, so 0.45 s is
    // enough.
    GetWorld().RunFor(0.45);
    EXPECT_TRUE(AnimatorExtension::IsAnimationFinished(*animator, "Attack", 0.82f));
    GetWorld().RunFor(0.1);  // blending back to Idle now
    EXPECT_TRUE(animator->IsInTransition(0));
    // Once the blend out has begun, the state no longer counts as finished, so a caller that polls
    // too late misses it.
    EXPECT_FALSE(AnimatorExtension::IsAnimationFinished(*animator, "Attack", 0.82f));
}

TEST_F(AnimationWaits, OnFinishAnimationReportsTheRestOfTheWantedDuration) {
    std::optional<float> rest;
    animator->Play("Cast");
    double started = Time::Time();
    // The last argument is the share of the state to wait for, and 2.0 is the wanted total
    // duration. Cast ends after about 0.5 s, so the callback receives about 1.5.
    AnimatorExtension::OnFinishAnimation(
        *animator, *runner, "Cast", 2.0f, [&](float r) { rest = r; }, 1.0f);
    GetWorld().RunUntil([&] { return rest.has_value(); }, 3.0);
    ASSERT_TRUE(rest);
    double took = Time::Time() - started;
    EXPECT_NEAR(took, 0.5, 0.05);
    EXPECT_NEAR(*rest, 2.0 - took, 1e-4);

    std::optional<float> none;
    // Rewinds to the start. Cast is still holding its last frame, and without the rewind the wait
    // would be over at once.
    animator->Play("Cast", 0, 0);
    // Here the state outlasts the wanted 0.1 s, so the difference would be about -0.4.
    AnimatorExtension::OnFinishAnimation(
        *animator, *runner, "Cast", 0.1f, [&](float r) { none = r; }, 1.0f);
    GetWorld().RunFor(1.0);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, 0.0f);  // never below 0
}

TEST_F(AnimationWaits, OnFinishAnimationEndsWhenItsRunnerStops) {
    bool called = false;
    auto handle = AnimatorExtension::OnFinishAnimation(
        *animator, *runner, "Never", 0, [&](float) { called = true; }, 1);
    GetWorld().RunFor(0.5);
    EXPECT_TRUE(handle.Running());  // a state that never plays keeps it waiting
    // Stopping the runner's routines ends the wait without the callback.
    runner->StopAllRoutines();
    GetWorld().RunFor(0.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(handle.Running());
}

TEST(MixerVolume, LinearFromMinusThirtyDecibelsAndSilenceAtZero) {
    AudioMixer mixer;
    struct Case {
        float volume;
        float decibels;
        float readBack;
    };
    // From 0 to 1 the level is -30 + 30 * volume: 0.5 gives -15 and 0.01 gives -29.7. Zero and
    // below jump to -80, and above 1 the level stays at 0 dB, so 2 reads back as 1.
    for (const Case& c : {Case{0, -80, 0}, Case{-1, -80, 0}, Case{0.5f, -15, 0.5f}, Case{1, 0, 1},
                          Case{2, 0, 1}, Case{0.01f, -29.7f, 0.01f}}) {
        MixerVolumeExtension::SetVolume(mixer, "Music", c.volume);
        // Starts at a level that no case expects, so a value left unwritten would fail the check.
        float db = 1;
        ASSERT_TRUE(mixer.GetFloat("Music", db));
        EXPECT_NEAR(db, c.decibels, 1e-4) << c.volume;
        EXPECT_NEAR(MixerVolumeExtension::GetVolume(mixer, "Music"), c.readBack, 1e-4) << c.volume;
    }
    // Below -30 dB the line would give a negative volume, (-45 + 30) / 30 = -0.5; the reading
    // stops at 0.
    mixer.SetFloat("SFX", -45);
    EXPECT_EQ(MixerVolumeExtension::GetVolume(mixer, "SFX"), 0);

    // The mixer has no "Voices" parameter. Setting and reading it log one warning each, and the
    // reading falls back to 0.
    LogCapture logs;
    MixerVolumeExtension::SetVolume(mixer, "Voices", 0.5f);
    EXPECT_EQ(MixerVolumeExtension::GetVolume(mixer, "Voices"), 0);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
}

}  // namespace
