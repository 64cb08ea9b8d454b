/*
 * Runs particle systems in a test world and compares particle counts, positions and sizes with
 * values worked out from rate, lifetime and speed. Settings are written straight into the system's
 * public groups, then world time is advanced and the live particles are read back. Counts allow a
 * difference of one where frame rounding may shift an emission.
 */
#include <gtest/gtest.h>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class Particles : public WorldTest {
protected:
    ParticleSystem* Make(bool playOnAwake = true) {
        auto* go = GetWorld().CreateGameObject("effect");
        // The object stays inactive while the settings are written, so playOnAwake and the rest
        // are in place when activation wakes the system.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = playOnAwake;
        ps->main.startLifetime = 2;
        ps->main.startSpeed = 0;
        ps->emission.rateOverTime = 30;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(Particles, EmitsAtItsRateAndInBursts) {
    auto* ps = Make();
    // The burst adds 20 particles at 0.5 s to the 30 emitted over the second; with a two-second
    // lifetime none has died yet.
    ps->emission.bursts = {{0.5f, 20}};
    GetWorld().RunFor(1.0);
    EXPECT_NEAR(ps->ParticleCount(), 30 + 20, 1);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(Particles, ANonLoopingSystemStopsEmittingAfterItsDurationAndDiesWithItsLastParticle) {
    auto* ps = Make();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    // Emission ends after 0.5 s with about 15 particles. They are still alive at 1 s, and the last
    // is gone by about 2.5 s, before the check at 3 s.
    GetWorld().RunFor(1.0);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_NEAR(ps->ParticleCount(), 15, 1);
    GetWorld().RunFor(2.0);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, LiveParticlesReportWorldPositionAndCurrentSize) {
    auto* ps = Make(false);
    ps->main.startSpeed = 2;
    ps->main.startSize = 1;
    ps->main.endSizeMultiplier = 0;
    ps->shape.angle = 0;  // straight up
    ps->GetTransform().SetPosition({10, 0, 0});
    // Emit works without Play. At speed 2 the particle rises 1 unit in 0.5 s.
    ps->Emit(1);
    GetWorld().RunFor(0.5);
    auto live = ps->GetParticles();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].position.x, 10, 1e-4f);
    EXPECT_NEAR(live[0].position.y, 1.0f, 1e-3f);
    EXPECT_NEAR(live[0].size, 0.75f, 1e-3f);  // a quarter of its two-second life
    EXPECT_NEAR(live[0].remainingLifetime, 1.5f, 1e-3f);
    // Local particles move with the object; world-space ones stay behind.
    ps->GetTransform().SetPosition({20, 0, 0});
    EXPECT_NEAR(ps->GetParticles()[0].position.x, 20, 1e-4f);
    ps->main.worldSpace = true;
    // Removes the earlier particle so that index 0 is the one emitted in world space at x 20.
    ps->Clear();
    ps->Emit(1);
    ps->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(ps->GetParticles()[0].position.x, 20, 1e-4f);
}

TEST_F(Particles, StopEndsEmissionAndCanClear) {
    auto* ps = Make();
    GetWorld().RunFor(0.5);
    int before = ps->ParticleCount();
    ps->Stop();
    // The oldest particle is only 1 s old by now, half its lifetime, so the count can change only
    // through new emission.
    GetWorld().RunFor(0.5);
    EXPECT_EQ(ps->ParticleCount(), before);  // no new ones, the old ones live on
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    GetWorld().RunFor(0.5);
    EXPECT_GT(ps->ParticleCount(), 10);
}

TEST_F(Particles, PlayReachesChildSystemsAndTheCapHolds) {
    auto* parent = Make(false);
    auto* child_go = GetWorld().CreateGameObject("spark", &parent->GetGameObject());
    child_go->SetActive(false);
    auto* child = child_go->AddComponent<ParticleSystem>();
    // With its own start switched off, the child can only be playing because the parent's Play
    // reached it. Its rate asks for about 100 particles in a second, and the cap holds it at 5.
    child->main.playOnAwake = false;
    child->main.maxParticles = 5;
    child->emission.rateOverTime = 100;
    child_go->SetActive(true);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    GetWorld().RunFor(1.0);
    EXPECT_EQ(child->ParticleCount(), 5);
}

}  // namespace
