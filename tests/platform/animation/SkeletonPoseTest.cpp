/*
 * Checks where a skeleton's parts end up once a pose is applied, from the data that describes them
 * to the quads that are drawn. The fixture builds a fighter whose child object carries the
 * skeleton component; tests set poses by part name and read back centres, sizes and turns by
 * index. Later tests pose the same figure through an animator's clips, then compare the drawn
 * quads, the trail and the separate renderers with it. The expected positions are worked out by
 * hand from the small figure below, so a change to its numbers shifts the expectations too.
 */
#include "platform/animation/SkeletonPose.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SkeletonAfterimage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

// A body, an arm hanging from the shoulder at (0.5, 2) and a sword in the hand, below it.
std::shared_ptr<SkeletonData> Figure() {
    // A parent has to be added before the parts that hang from it, and the tests rely on this
    // order as indices: 0 body, 1 arm, 2 sword. The arm's pivot is relative to its centre, so
    // (0.5, 1.5) plus (0, 0.5) gives the shoulder.
    auto data = std::make_shared<SkeletonData>();
    data->AddPart({"body", "body", {0, 1.5f}, 0, {0.8f, 1}});
    data->AddPart({"arm", "arm", {0.5f, 1.5f}, 0, {0.2f, 1}, Color::White(), {0, 0.5f}, "body"});
    data->AddPart({"sword", "sword", {0.5f, 0.6f}, 0, {0.1f, 0.8f}, Color::White(), {}, "arm"});
    return data;
}

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SkeletonPoses : public WorldTest {
protected:
    SkeletonPoses() : data_(Figure()) {
        root_ = GetWorld().CreateGameObject("Fighter");
        look_ = GetWorld().CreateGameObject("Skeleton", root_);
        skeleton_ = look_->AddComponent<SkeletonAnimation>();
        skeleton_->SetSkeleton(data_);
    }
    // Asks the skeleton again on each call, so a test sees a pose it has just set without running
    // a frame.
    SkeletonAnimation::PosedPart Part(int i) const { return skeleton_->PosedParts().at(i); }

    std::shared_ptr<SkeletonData> data_;
    GameObject* root_;
    GameObject* look_;
    SkeletonAnimation* skeleton_;
};

// One pose of the arm with the arm and sword it should produce. Turns are in degrees,
// counter-clockwise.
struct PoseCase {
    const char* name;
    SkeletonPartPose arm;
    Vec2 armCentre;
    float armRotation;
    Vec2 armSize;
    Vec2 swordCentre;
    float swordRotation;
};

class SkeletonPoseLayout : public SkeletonPoses, public ::testing::WithParamInterface<PoseCase> {};

// The arm turns and scales about its shoulder; the sword keeps to the hand, turning with the arm but
// not stretched by it.
TEST_P(SkeletonPoseLayout, PartsTurnAboutTheirPivotAndCarryWhatHangsFromThem) {
    const PoseCase& c = GetParam();
    ASSERT_TRUE(skeleton_->SetPartPose("arm", c.arm));
    ExpectNear(Part(1).position, c.armCentre, "arm centre");
    EXPECT_NEAR(Part(1).rotation, c.armRotation, 1e-4f);
    ExpectNear(Part(1).size, c.armSize, "arm size");
    ExpectNear(Part(2).position, c.swordCentre, "sword centre");
    EXPECT_NEAR(Part(2).rotation, c.swordRotation, 1e-4f);
    ExpectNear(Part(0).position, {0, 1.5f}, "the body stays");
}

// At rest the arm's centre is 0.5 below the shoulder (0.5, 2) and the sword's 1.4 below. Raised by
// 90 degrees, those distances run along +x, giving (1, 2) and (1.9, 2). Stretched by 2, the arm's
// centre drops to 1 below the shoulder, while the sword stays where it was. Mirroring shows as a
// negative width.
INSTANTIATE_TEST_SUITE_P(
    Poses, SkeletonPoseLayout,
    ::testing::Values(PoseCase{"Rest", {}, {0.5f, 1.5f}, 0, {0.2f, 1}, {0.5f, 0.6f}, 0},
                      // Raised forward: the hand points along +x from the shoulder.
                      PoseCase{"Raised", {.rotation = 90}, {1, 2}, 90, {0.2f, 1}, {1.9f, 2}, 90},
                      PoseCase{
                          "Moved", {.offset = {0.3f, -0.1f}}, {0.8f, 1.4f}, 0, {0.2f, 1}, {0.8f, 0.5f}, 0},
                      PoseCase{"Stretched", {.scale = {1, 2}}, {0.5f, 1}, 0, {0.2f, 2}, {0.5f, 0.6f}, 0},
                      PoseCase{"Mirrored", {.scale = {-1, 1}}, {0.5f, 1.5f}, 0, {-0.2f, 1}, {0.5f, 0.6f}, 0}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

TEST_F(SkeletonPoses, AParentsTurnCarriesItsChildrenAndTheirOwnTurnAdds) {
    // The arm sits 0.5 to the right of that centre and lands 0.5 to the left. The sword, at (0.5,
    // -0.9) from it, lands at (-0.5, 0.9), which is (-0.5, 2.4) in full.
    skeleton_->SetPartPose("body", {.rotation = 180});  // about the body's centre (0, 1.5)
    // The sword has no pivot offset, so its own turn leaves its centre alone and adds to the
    // inherited one: 180 + 30 = 210.
    skeleton_->SetPartPose("sword", {.rotation = 30});
    ExpectNear(Part(1).position, {-0.5f, 1.5f}, "arm");
    ExpectNear(Part(2).position, {-0.5f, 2.4f}, "sword");
    EXPECT_NEAR(Part(2).rotation, 210, 1e-4f);
}

TEST_F(SkeletonPoses, AlphaFadesThePartAndUnknownPartsChangeNothing) {
    skeleton_->SetPartPose("sword", {.alpha = 0.25f});
    EXPECT_FLOAT_EQ(Part(2).color.a, 0.25f);
    EXPECT_FALSE(skeleton_->SetPartPose("tail", {.rotation = 10}));
    // Asking for an unknown part gives a rest pose, not a failure.
    EXPECT_FLOAT_EQ(skeleton_->PartPose("tail").rotation, 0);
    // An animated property is named "pose:", the part, then the field. An unknown part, an unknown
    // field or a name without that form is refused by returning false.
    EXPECT_FALSE(skeleton_->SetAnimatedProperty("pose:tail:rotation", 5));
    EXPECT_FALSE(skeleton_->SetAnimatedProperty("pose:arm:wobble", 5));
    EXPECT_FALSE(skeleton_->SetAnimatedProperty("alpha", 5));
    skeleton_->ResetPose();
    EXPECT_FLOAT_EQ(Part(2).color.a, 1);
}

TEST_F(SkeletonPoses, SkeletonsRefuseAParentThatIsNotAnEarlierPart) {
    SkeletonData data;
    // The parent is checked before the part is stored, so a refused part leaves the list empty.
    EXPECT_THROW(data.AddPart({"hand", "hand", {}, 0, {1, 1}, Color::White(), {}, "arm"}),
                 std::invalid_argument);
    EXPECT_TRUE(data.Parts().empty());
    EXPECT_EQ(data.FindPart("hand"), -1);
}

// An animator on the fighter drives the skeleton on its child; a state that names no part still
// puts every part back to rest.
TEST_F(SkeletonPoses, AnAnimatorStatePosesThePartsAndTheNextStateSetsTheWholeFigure) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Idle");
    auto& swing = controller->AddState("Swing", 1.0f, false);
    // The last argument is the path from the animator's object to the child that holds the
    // skeleton. It must match the name given in the fixture.
    AddSkeletonPose(*swing.clip, *data_, {{0, {{"arm", {.rotation = 0}}}}, {1, {{"arm", {.rotation = 90}}}}},
                    "Skeleton");
    // A key that names no part still writes rest values for the whole figure; without them the arm
    // would keep the 90 degrees left by the swing.
    AddSkeletonPose(*controller->AddState("Idle", 1.0f, true).clip, *data_, {{0, {}}}, "Skeleton");
    controller->AddAnyStateTransition("Idle").If("Idle");
    auto* animator = root_->AddComponent<Animator>();
    animator->SetController(controller);

    GetWorld().RunFrames(30);  // half the swing: eased, symmetric about the middle
    EXPECT_NEAR(skeleton_->PartPose("arm").rotation, 45, 3);
    // This runs past the one-second end of the clip, which does not loop and so holds its last
    // key.
    GetWorld().RunFrames(40);
    EXPECT_NEAR(skeleton_->PartPose("arm").rotation, 90, 1e-3f);
    ExpectNear(Part(1).position, {1, 2}, "arm raised");

    animator->SetTrigger("Idle");
    GetWorld().RunFrames(2);
    EXPECT_FLOAT_EQ(skeleton_->PartPose("arm").rotation, 0);
    ExpectNear(Part(1).position, {0.5f, 1.5f}, "arm at rest");
}

TEST_F(SkeletonPoses, APoseOfAnUnknownPartOrWithoutKeysIsRefused) {
    AnimationClip clip("Swing", 1, false);
    // Both refusals come before any curve is added, so the clip is still empty afterwards.
    EXPECT_THROW(AddSkeletonPose(clip, *data_, {{0, {{"tail", {}}}}}), std::invalid_argument);
    EXPECT_THROW(AddSkeletonPose(clip, *data_, {}), std::invalid_argument);
    EXPECT_TRUE(clip.Curves().empty());
}

// What is drawn, trailed and separated is the posed figure, in the world and mirrored with it.
TEST_F(SkeletonPoses, DrawingTrailsAndSeparationShowThePose) {
    root_->GetTransform().SetPosition({3, 0, 0});
    // Facing left at x = 3 turns a local x into 3 - x: the raised arm's centre goes from 1 to 2
    // and the sword's from 1.9 to 1.1.
    root_->GetTransform().SetRight({-1, 0, 0});
    skeleton_->SetPartPose("arm", {.rotation = 90});
    auto quads = skeleton_->PartQuads();
    ASSERT_EQ(quads.size(), 3u);
    // Corners 0 and 2 are opposite each other, so their average is the quad's centre whichever way
    // it is turned or mirrored.
    Vec2 armCentre = (quads[1].corners[0] + quads[1].corners[2]) * 0.5f;
    ExpectNear(armCentre, {2, 2}, "drawn arm");
    Vec2 swordCentre = (quads[2].corners[0] + quads[2].corners[2]) * 0.5f;
    ExpectNear(swordCentre, {1.1f, 2}, "drawn sword, mirrored");

    auto* trail = look_->AddComponent<SkeletonAfterimage>();
    // Switching the trail on leaves the first ghost at once, with no frame run in between.
    trail->SetTrailActive(true);
    ASSERT_EQ(trail->Ghosts().size(), 1u);
    ExpectNear(trail->Ghosts()[0].quads[2].corners[0], quads[2].corners[0], "trailed sword");

    auto* separator = look_->AddComponent<SkeletonRenderSeparator>();
    auto parts = separator->PartRenderers();
    ASSERT_EQ(parts.size(), 3u);
    Vec2 separated = (parts[2]->Quad().corners[0] + parts[2]->Quad().corners[2]) * 0.5f;
    ExpectNear(separated, {1.1f, 2}, "separated sword");
}

}  // namespace
}  // namespace platform
