/*
 * Checks where the camera ends up and how large its view is after the world has run some frames.
 * The fixture puts a lens and a controller on one object; the controller follows its targets and
 * changes the lens through the view interface, while bounds and shakes act on the same camera.
 * Smoothing is off unless a test turns it on, so one frame is enough to reach the final position.
 * The order in most tests is the same: move the hero or change a setting, run frames, then read
 * the camera.
 */
#include "platform/camera/CameraController2D.h"

#include <gtest/gtest.h>

#include "platform/camera/CameraNumericBounds.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/CameraView.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

// The orthographic camera the controller drives.
struct Lens : Component, CameraView {
    // Half the view's height: size 5 with aspect 2 shows an area 20 wide and 10 high.
    float size = 5;
    float aspect = 2;  // a 2:1 view keeps the numbers simple
    float OrthographicSize() const override { return size; }
    void SetOrthographicSize(float s) override { size = s; }
    float Aspect() const override { return aspect; }
};

class CameraControl : public WorldTest {
protected:
    CameraControl() {
        camera = GetWorld().CreateGameObject("Main Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        lens = camera->AddComponent<Lens>();
        controller = camera->AddComponent<CameraController2D>();
        // With no smoothing the camera reaches its goal in a single frame, which lets tests
        // compare exact positions.
        controller->horizontalSmoothness = 0;
        controller->verticalSmoothness = 0;
        hero = &GetWorld().CreateGameObject("Hero")->GetTransform();
    }
    Vec3 At() const { return camera->GetTransform().Position(); }

    GameObject* camera;
    Lens* lens;
    CameraController2D* controller;
    Transform* hero;
};

TEST_F(CameraControl, FollowsTargetsWithOffsetsAndInfluence) {
    controller->AddCameraTarget(hero, 1, 1, {0, 2});
    hero->SetPosition({4, 1, 0});
    GetWorld().RunFrames(1);
    EXPECT_EQ(At(), Vec3(4, 3, -10));  // the camera keeps its depth

    Transform& boss = GetWorld().CreateGameObject("Boss")->GetTransform();
    boss.SetPosition({12, 3, 0});
    // With equal sideways influence the camera goes midway between the two: (4 + 12) / 2 = 8.
    controller->AddCameraTarget(&boss, 1, 0);  // pulls sideways only
    GetWorld().RunFrames(1);
    EXPECT_EQ(At(), Vec3(8, 3, -10));

    // With nothing to follow, the camera stays where it is instead of returning to the origin.
    controller->RemoveAllCameraTargets();
    hero->SetPosition({100, 100, 0});
    GetWorld().RunFrames(1);
    EXPECT_EQ(At(), Vec3(8, 3, -10));
}

TEST_F(CameraControl, SmoothingClosesTheGapOverTime) {
    controller->horizontalSmoothness = 0.5f;
    controller->AddCameraTarget(hero);
    hero->SetPosition({10, 0, 0});
    GetWorld().RunFor(0.5);
    // The smoothness acts as a time constant: after 0.5 s the gap has shrunk to 1/e of its size,
    // so the camera has covered about 6.32 of the 10 units.
    EXPECT_NEAR(At().x, 10 * (1 - std::exp(-1.0f)), 0.05f);
    EXPECT_FLOAT_EQ(At().y, 0);
    GetWorld().RunFor(5);
    EXPECT_NEAR(At().x, 10, 1e-3);
    // A paused game holds the camera.
    hero->SetPosition({-10, 0, 0});
    GetWorld().GetTime().SetTimeScale(0);
    GetWorld().RunFor(1);
    EXPECT_NEAR(At().x, 10, 1e-3);
}

TEST_F(CameraControl, BoundsKeepTheViewInside) {
    auto* bounds = camera->AddComponent<CameraNumericBounds>();
    bounds->useLeftBoundary = bounds->useRightBoundary = true;
    bounds->leftBoundary = 0;
    bounds->rightBoundary = 40;
    controller->AddCameraTarget(hero);
    // The view is 20 wide (orthographic size 5, aspect 2), so its centre stays within 10 .. 30.
    struct Case {
        float heroX;
        // The left limit is 0 + 10 and the right one 40 - 10: a hero at 35 leaves the camera at
        // 30, while one at 29.5 is still followed exactly.
        float expected;
    } cases[] = {{-50, 10}, {20, 20}, {35, 30}, {29.5f, 29.5f}};
    for (const auto& c : cases) {
        hero->SetPosition({c.heroX, 0, 0});
        GetWorld().RunFrames(1);
        EXPECT_FLOAT_EQ(At().x, c.expected) << c.heroX;
    }
    // Bounds narrower than the view centre it between them.
    bounds->rightBoundary = 12;
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(At().x, 6);
    // Each switch on its own, and the switch of them all.
    bounds->useRightBoundary = false;
    hero->SetPosition({100, 0, 0});
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(At().x, 100);
    hero->SetPosition({-100, 0, 0});
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(At().x, 10);
    // Turns off the bounds together, although the left switch is still on.
    bounds->useNumericBoundaries = false;
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(At().x, -100);
    // Vertical bounds likewise (the view is 10 high).
    bounds->useNumericBoundaries = true;
    bounds->useBottomBoundary = true;
    bounds->bottomBoundary = -1;
    GetWorld().RunFrames(1);
    // The hero is at height 0, but the view's lower edge may not pass -1, so the centre is held at
    // -1 + 5 = 4.
    EXPECT_FLOAT_EQ(At().y, 4);
}

// A suspension leaves the left and right bounds out whatever their switches say (and the vertical
// ones in); lifting it brings back the switches as their owner left them meanwhile.
TEST_F(CameraControl, SuspendedHorizontalBoundsComeBackAsTheirOwnerSetThem) {
    auto* bounds = camera->AddComponent<CameraNumericBounds>();
    bounds->useLeftBoundary = bounds->useRightBoundary = bounds->useBottomBoundary = true;
    bounds->leftBoundary = 0;
    bounds->rightBoundary = 40;
    bounds->bottomBoundary = 0;
    controller->AddCameraTarget(hero);
    hero->SetPosition({-50, -50, 0});
    // Suspending is a flag of its own and does not touch the switches, so there is nothing to save
    // and restore. Sideways the camera follows to -50; the bottom bound still holds it at 0 + 5.
    bounds->horizontalSuspended = true;
    GetWorld().RunFrames(1);
    EXPECT_EQ(At(), Vec3(-50, 5, -10));
    bounds->useRightBoundary = false;  // the owner changes its mind while suspended
    hero->SetPosition({100, -50, 0});
    bounds->horizontalSuspended = false;
    GetWorld().RunFrames(1);
    // The right bound was switched off during the suspension and stays off, so the camera may go
    // past 30.
    EXPECT_FLOAT_EQ(At().x, 100);
    EXPECT_TRUE(bounds->useLeftBoundary);
    EXPECT_FALSE(bounds->useRightBoundary);
    // The left bound is in force again and stops the camera at 0 + 10.
    hero->SetPosition({-50, -50, 0});
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(At().x, 10);
}

TEST_F(CameraControl, ZoomEasesInAndOut) {
    controller->ZoomTo(15, 3);
    EXPECT_TRUE(controller->IsZooming());
    GetWorld().RunFor(0.75);
    float quarter = lens->size;
    EXPECT_GT(quarter, 5);
    EXPECT_LT(quarter, 7.5f);  // slower than linear at the start
    // The easing is quadratic in and out: a quarter of the time gives 2 * 0.25 * 0.25 = 0.125 of
    // the way, so about 6.25, and half the time gives half the way.
    EXPECT_NEAR(quarter, 5 + 10 * 0.125f, 0.15f);
    GetWorld().RunFor(0.75);
    EXPECT_NEAR(lens->size, 10, 0.15f);
    // The small extra carries the clock past the end of the zoom despite rounding in the summed
    // frame times.
    GetWorld().RunFor(1.5 + 1e-3);
    EXPECT_FLOAT_EQ(lens->size, 15);
    EXPECT_FALSE(controller->IsZooming());
    // Height is twice the size, 30, and width is that times the aspect, 60.
    EXPECT_EQ(controller->VisibleSize(), Vec2(60, 30));

    controller->ZoomTo(10, 0);  // at once
    EXPECT_FLOAT_EQ(lens->size, 10);
    EXPECT_FLOAT_EQ(controller->OrthographicSize(), 10);
    // Scaled time: a paused game does not zoom.
    controller->ZoomTo(5, 1);
    GetWorld().GetTime().SetTimeScale(0);
    GetWorld().RunFor(2);
    EXPECT_FLOAT_EQ(lens->size, 10);
}

TEST_F(CameraControl, LooksAheadWhereTheTargetGoesUntilHeldCentred) {
    controller->lookAheadLeft = controller->lookAheadRight = 0.5f;
    controller->lookAheadSmoothness = 0;
    controller->AddCameraTarget(hero);
    GetWorld().RunFrames(1);
    for (int i = 0; i < 30; ++i) {
        hero->Translate({0.1f, 0, 0});
        GetWorld().RunFrames(1);
    }
    EXPECT_NEAR(At().x - hero->Position().x, 5, 1e-3);  // half of half the 20-wide view
    GetWorld().RunFrames(10);                           // standing still keeps the lead
    EXPECT_NEAR(At().x - hero->Position().x, 5, 1e-3);
    // A few steps the other way are enough to move the lead to the other side, at once because
    // look-ahead smoothing is off.
    for (int i = 0; i < 5; ++i) {
        hero->Translate({-0.1f, 0, 0});
        GetWorld().RunFrames(1);
    }
    EXPECT_NEAR(At().x - hero->Position().x, -5, 1e-3);
    // Holding the camera on the hero: no lead, whatever the way.
    controller->ResetMovement();
    // With the look-ahead amounts at zero there is no lead left to apply, so the camera returns to
    // the hero in one frame.
    controller->lookAheadLeft = controller->lookAheadRight = 0;
    GetWorld().RunFrames(1);
    EXPECT_NEAR(At().x, hero->Position().x, 1e-3);
}

TEST_F(CameraControl, ShakesMoveTheViewAndSettle) {
    controller->AddCameraTarget(hero);
    CameraShake& shake = controller->Shaker();
    EXPECT_EQ(&shake, &controller->Shaker());
    EXPECT_TRUE(shake.Shake("Shake Light"));
    // Keeps the largest offset over several frames, since a shake may pass close to the centre in
    // any single one.
    float farthest = 0;
    for (int i = 0; i < 12; ++i) {
        GetWorld().RunFrames(1);
        farthest = std::max(farthest, Vec2(At()).Magnitude());
    }
    EXPECT_GT(farthest, 0.02f);
    GetWorld().RunFor(0.5);
    EXPECT_FALSE(shake.IsShaking());
    // The offset has to vanish completely: the camera is back exactly on the hero, with no drift
    // left by the shake.
    EXPECT_EQ(Vec2(At()), Vec2(0, 0));

    EXPECT_TRUE(shake.ConstantShake("EarthquakeSoft"));
    GetWorld().RunFor(2);
    EXPECT_TRUE(shake.IsShaking());
    // A constant shake runs until it is told to stop, then fades over the given time: it is still
    // going after 0.2 s and over after 0.35 s.
    shake.StopConstantShaking(0.3f);
    GetWorld().RunFor(0.2);
    EXPECT_TRUE(shake.IsShaking());
    GetWorld().RunFor(0.15);
    EXPECT_FALSE(shake.IsShaking());
    GetWorld().RunFrames(1);
    EXPECT_EQ(Vec2(At()), Vec2(0, 0));
}

TEST_F(CameraControl, UnknownShakePresetsAreLoggedOnce) {
    LogCapture log;
    CameraShake& shake = controller->Shaker();
    EXPECT_FALSE(shake.Shake("Shake Huge"));
    EXPECT_FALSE(shake.Shake("Shake Huge"));
    EXPECT_FALSE(shake.ConstantShake("Shake Huge"));
    // Both kinds of shake share the record of names already reported, so three failed calls give
    // one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(shake.IsShaking());
    // Content can add its own presets.
    GetWorld().Service<CameraShakePresets>().Register(ShakePreset{"Shake Huge", {1, 1}, 0.5f, 10, 0.5f});
    // The presets are looked up when a shake starts, so the existing shaker finds one registered
    // later, even under a name it refused before.
    EXPECT_TRUE(shake.Shake("Shake Huge"));
}

TEST_F(CameraControl, MainIsTheFirstEnabledController) {
    EXPECT_EQ(CameraController2D::Main(GetWorld()), controller);
    auto* second = GetWorld().CreateGameObject("Other Camera")->AddComponent<CameraController2D>();
    controller->SetEnabled(false);
    EXPECT_EQ(CameraController2D::Main(), second);
    // Destroys the old world with its cameras, so the pointers from the fixture must not be used
    // after this.
    Restart();
    EXPECT_EQ(CameraController2D::Main(GetWorld()), nullptr);
}

}  // namespace
}  // namespace platform
