// The battle camera: wider while a boss lives, and its horizontal bounds suspended while the view is
// wider than they allow.
#include <gtest/gtest.h>

#include "battle/feedback/CameraController.h"
#include "battle/live/LiveInfo.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraController2D.h"
#include "platform/camera/CameraNumericBounds.h"
#include "platform/core/World.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;

class BattleCamera : public BattleTest {
protected:
    BattleCamera() {
        platform::GameObject* go = GetWorld().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera_ = go->AddComponent<platform::Camera>();
        camera_->orthographicSize = 10;  // 20 high
        follow_ = go->AddComponent<platform::CameraController2D>();
        bounds_ = go->AddComponent<platform::CameraNumericBounds>();
        battle_ = go->AddComponent<CameraController>();
    }
    // The orthographic size is half the view's height, so 10 reads as 20 here, the same unit that
    // WantedScreenSizeY() answers in.
    float Height() const { return camera_->orthographicSize * 2; }
    LiveInfo* Spawn(LiveObjectType type) {
        auto* info = GetWorld().CreateGameObject("fighter")->AddComponent<LiveInfo>();
        info->type = type;
        return info;
    }

    platform::Camera* camera_;
    platform::CameraController2D* follow_;
    platform::CameraNumericBounds* bounds_;
    CameraController* battle_;
};

TEST_F(BattleCamera, ALivingBossWidensTheViewWithinASecondAndItsDeathNarrowsItAgain) {
    GetWorld().RunFor(0.5);
    LiveInfo* boss = Spawn(LiveObjectType::Boss);
    // The zoom is sampled twice: 1 s after the spawn it must be under way, and 4.1 s after the
    // spawn it must have settled at 30, half as high again as the normal 20.
    GetWorld().RunFor(1.0);
    EXPECT_TRUE(follow_->IsZooming());
    GetWorld().RunFor(3.1);
    EXPECT_NEAR(Height(), 30, 1e-3f);
    boss->OnKilled();
    GetWorld().RunFor(1.0);
    EXPECT_TRUE(follow_->IsZooming());
    GetWorld().RunFor(3.1);
    EXPECT_NEAR(Height(), 20, 1e-3f);
}

TEST_F(BattleCamera, AMiniBossIsNoBoss) {
    Spawn(LiveObjectType::MiniBoss);
    GetWorld().RunFor(5);
    EXPECT_FALSE(follow_->IsZooming());
    EXPECT_NEAR(Height(), 20, 1e-3f);
    // With the switch off even a living boss leaves the wanted height at 20. The value is asked
    // for directly, so no time has to pass before it is checked.
    battle_->m_useZoomSizeYWhenBoss = false;
    Spawn(LiveObjectType::Boss);
    EXPECT_EQ(battle_->WantedScreenSizeY(), 20);
}

TEST_F(BattleCamera, ThePausedGameHoldsTheCheck) {
    // At time scale 0 the three seconds that follow bring no zoom although a boss is alive; once
    // the scale is 1 again, 1.1 s is enough for the check to find it.
    GetWorld().GetTime().SetTimeScale(0);
    Spawn(LiveObjectType::Boss);
    GetWorld().RunFor(3);
    EXPECT_FALSE(follow_->IsZooming());
    EXPECT_NEAR(Height(), 20, 1e-3f);
    GetWorld().GetTime().SetTimeScale(1);
    GetWorld().RunFor(1.1);
    EXPECT_TRUE(follow_->IsZooming());
}

// The stage's switches stay as the stage set them; only the suspension follows the view's width.
TEST_F(BattleCamera, BoundsNarrowerThanTheViewAreSuspendedAndComeBackAsTheStageSetThem) {
    // The width is read from the view, so the test holds for whatever aspect the camera has.
    // Bounds from 0 to width - 1 are one unit too narrow for it, and those to width + 1 leave one
    // unit to spare.
    const float width = follow_->VisibleSize().x;
    bounds_->useLeftBoundary = bounds_->useRightBoundary = true;
    bounds_->leftBoundary = 0;
    bounds_->rightBoundary = width - 1;
    GetWorld().RunFor(1.1);
    EXPECT_TRUE(bounds_->horizontalSuspended);
    EXPECT_TRUE(bounds_->useLeftBoundary);
    EXPECT_TRUE(bounds_->useRightBoundary);
    // Changing a switch during the suspension tells a separate flag from a save and restore: a
    // controller that put back remembered switches would turn the right side on again.
    bounds_->useRightBoundary = false;  // the stage lets go of one side meanwhile
    bounds_->rightBoundary = width + 1;
    GetWorld().RunFor(1.1);
    EXPECT_FALSE(bounds_->horizontalSuspended);
    EXPECT_TRUE(bounds_->useLeftBoundary);
    EXPECT_FALSE(bounds_->useRightBoundary);
}

}  // namespace
