// Footsteps, sounds on request, the spring rope, Bezier paths and the hero's entrance on the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "battle/effects/BenzierCore.h"
#include "battle/effects/FootStepSFX.h"
#include "battle/effects/SimplePlaySound.h"
#include "battle/effects/SpringRope.h"
#include "battle/effects/VuroIntroUI.h"
#include "battle/live/BattleLayers.h"
#include "foundation/scene/SceneTransitioner.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/BattleTest.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using thornvale::test::BattleTest;

// Sounds long enough to count every play by the sounds still playing.
class Sounds : public BattleTest {
protected:
    // The clip is 30 seconds of silence at the default rate, far longer than the few seconds a
    // test runs, so no sound ends in between.
    Sounds() {
        auto& sounds = GetWorld().Service<platform::SoundManager>();
        sounds.RegisterClip("long",
                            std::make_shared<platform::AudioClip>(
                                "long", std::vector<float>(platform::AudioClip::kDefaultRate * 30, 0.0f)));
        // The entry finds its audio through the clip name, which must match the name registered
        // above. The entry's own name is separate.
        entry_.name = "step";
        entry_.clip = "long";
    }
    // The count only grows during a test, so the expected values below are running totals, not
    // plays since the last check.
    int Played() { return GetWorld().Service<platform::SoundManager>().PlayingCount(); }
    platform::SoundEntry entry_;
};

class Footsteps : public Sounds {
protected:
    // The ground box is 2 high and centred at y = -1, so its top lies at y = 0, just under a
    // lowered foot. Both feet are raised before the footstep component is added, so the first
    // landing counts as a step.
    Footsteps() {
        GameObject* ground = GetWorld().CreateGameObject("Ground");
        ground->SetLayer(BattleLayers::Ground);
        ground->GetTransform().SetPosition({0, -1, 0});
        ground->AddComponent<platform::BoxCollider2D>()->SetSize({20, 2});

        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddTrigger("Run");
        controller->AddTrigger("Jump");
        controller->AddState("Idle", 1, true);
        controller->AddState("Run", 0.5f, true);
        controller->AddState("Jump", 0.5f, true);
        // Without ToSelf(false), a trigger fired while its state is already playing could start
        // that state over.
        controller->AddAnyStateTransition("Run").If("Run").ToSelf(false);
        controller->AddAnyStateTransition("Jump").If("Jump").ToSelf(false);
        GameObject* hero = GetWorld().CreateGameObject("hero");
        animator_ = hero->AddComponent<platform::Animator>();
        animator_->SetController(controller);
        left_ = GetWorld().CreateGameObject("Foot L", hero);
        right_ = GetWorld().CreateGameObject("Foot R", hero);
        Lift(*left_, true);
        Lift(*right_, true);
        steps_ = hero->AddComponent<FootStepSFX>();
        steps_->m_animator = animator_;
        // This is a bit mask, not a layer index, hence the shift.
        steps_->m_groundLayer = 1u << BattleLayers::Ground;
        steps_->m_soundFootStep = entry_;
        steps_->m_listFootPoint = {&left_->GetTransform(), &right_->GetTransform()};
    }
    // A foot counts as down at 0.05 above the ground and as up at 0.5. The side is told by the
    // object's name, so renaming the feet in the constructor would put both at the same x.
    static void Lift(GameObject& foot, bool up) {
        float x = foot.Name() == "Foot L" ? -0.2f : 0.2f;
        foot.GetTransform().SetPosition({x, up ? 0.5f : 0.05f, 0});
    }
    // Each trigger has the same name as the state it leads to. The frames let the animator take
    // the transition before the caller checks the result.
    void Play(const char* state) {
        animator_->SetTrigger(state);
        GetWorld().RunFrames(2);
    }

    platform::Animator* animator_;
    GameObject* left_;
    GameObject* right_;
    FootStepSFX* steps_;
};

// A step is the change from up to down, tracked for each foot on its own: the right foot sounds
// while the left one stays on the ground.
TEST_F(Footsteps, AFootSoundsOnceWhenItComesDownWhileRunning) {
    Play("Run");
    EXPECT_EQ(Played(), 0);
    Lift(*left_, false);
    GetWorld().RunFrames(1);
    EXPECT_EQ(Played(), 1);
    GetWorld().RunFrames(20);  // staying down is no new step
    EXPECT_EQ(Played(), 1);
    Lift(*right_, false);
    GetWorld().RunFrames(1);
    EXPECT_EQ(Played(), 2);
    Lift(*left_, true);
    // The raised foot needs a frame of its own. If it were lifted and lowered between two frames,
    // it would never be seen in the air and the third step would stay silent.
    GetWorld().RunFrames(1);
    Lift(*left_, false);
    GetWorld().RunFrames(1);
    EXPECT_EQ(Played(), 3);
}

// The up or down state of a foot is updated only in the Run state. Contacts made during Jump are
// neither sounded nor remembered, so what counts on returning to Run is the last state seen while
// running.
TEST_F(Footsteps, OutsideTheRunTheFeetKeepWhatTheyKnew) {
    Play("Jump");
    Lift(*left_, false);
    GetWorld().RunFrames(3);
    EXPECT_EQ(Played(), 0);
    Play("Run");  // the left foot was last seen in the air: it steps now
    EXPECT_EQ(Played(), 1);
    Play("Jump");
    Lift(*left_, true);
    // These frames pass with the foot in the air, but in Jump, so the remembered state stays down.
    GetWorld().RunFrames(2);
    Lift(*left_, false);
    Play("Run");  // landed while jumping: seen down before the jump, so no new step
    EXPECT_EQ(Played(), 1);
}

// The event handler compares the function name: "OnAttack" leaves the count at 1, while
// "PlaySound" has the same effect as a direct call.
TEST_F(Sounds, SimplePlaySoundPlaysWhenAskedAndOnItsAnimationEvent) {
    auto* sound = GetWorld().CreateGameObject("sfx")->AddComponent<SimplePlaySound>();
    sound->m_sound = entry_;
    sound->PlaySound();
    EXPECT_EQ(Played(), 1);
    platform::AnimationEvent other;
    other.functionName = "OnAttack";
    sound->OnAnimationEvent(other);
    EXPECT_EQ(Played(), 1);
    platform::AnimationEvent play;
    play.functionName = "PlaySound";
    sound->OnAnimationEvent(play);
    EXPECT_EQ(Played(), 2);
}

class SpringRopes : public BattleTest {};

// Point 0 of the line is the joint's connectedAnchor, taken as a world position. Point 1 is the
// body's position plus its own anchor, and it has to be refreshed as the body moves.
TEST_F(SpringRopes, RunFromTheWorldAnchorToTheBodysAnchor) {
    GameObject* lamp = GetWorld().CreateGameObject("lamp");
    lamp->GetTransform().SetPosition({1, -2, 0});
    auto* body = lamp->AddComponent<platform::Rigidbody2D>();
    body->SetGravityScale(0);
    auto* joint = lamp->AddComponent<platform::SpringJoint2D>();
    joint->anchor = {0, 0.5f};
    joint->connectedAnchor = {0, 3};
    auto* line = lamp->AddComponent<platform::LineRenderer>();
    auto* rope = lamp->AddComponent<SpringRope>();
    rope->m_springJoint = joint;
    rope->m_line = line;
    GetWorld().RunFrames(1);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vec3(0, 3, 0));
    // Compared with the current position instead of a fixed -1.5, because the spring may already
    // have moved the body during the frame.
    EXPECT_NEAR(line->GetPosition(1).y, lamp->GetTransform().Position().y + 0.5f, 1e-5f);
    lamp->GetTransform().SetPosition({4, 0, 0});
    GetWorld().RunFrames(1);
    EXPECT_NEAR(line->GetPosition(1).x, lamp->GetTransform().Position().x, 1e-5f);
}

// ---------------------------------------------------------------- Bezier paths

// A straight path along x from 0 to 3 (controls on the line), then up to (3, 3).
std::vector<Point> Straight() {
    // Each point lists its position, the control on the way in and the control on the way out. The
    // first segment thus runs (0,0), (1,0), (2,0), (3,0). The unused controls at both ends sit on
    // their own points.
    return {{{0, 0}, {0, 0}, {1, 0}}, {{3, 0}, {2, 0}, {3, 1}}, {{3, 3}, {3, 2}, {3, 3}}};
}

// At 0.5 the quadratic weights are 1/4, 1/2, 1/4, which gives (1, 1). The cubic weights are 1/8,
// 3/8, 3/8, 1/8, so x is 3/8 + 1/8 = 0.5 and y is 3/8 + 3/8 = 0.75. At times 0 and 1 a curve
// returns its end points exactly.
TEST(BenzierCurves, InterpolateRepeatedly) {
    EXPECT_EQ(BenzierCore::QuadraticCurve({0, 0}, {1, 2}, {2, 0}, 0.5f), Vec2(1, 1));
    EXPECT_EQ(BenzierCore::CubicCurve({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0), Vec2(0, 0));
    EXPECT_EQ(BenzierCore::CubicCurve({0, 0}, {0, 1}, {1, 1}, {1, 0}, 1), Vec2(1, 0));
    Vec2 mid = BenzierCore::CubicCurve({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.75f);
    EXPECT_EQ(BenzierCore::SegmentCurve(Straight(), 1, 1), Vec2(3, 3));
}

class BenzierMoves : public thornvale::test::WorldTest {};

// The caller owns time and index, and the mover advances both through references, so they must be
// kept between calls. Three points make segments 0 and 1, and an index of 2 means the last one is
// finished.
TEST_F(BenzierMoves, MoverWalksEverySegmentThenReportsTheEnd) {
    GameObject* go = GetWorld().CreateGameObject("wisp");
    std::vector<Point> path = Straight();
    float time = 0;
    int index = 0;
    std::vector<int> indices;
    int steps = 0;
    // The step limit keeps a mover that never reports the end from hanging the test; the check
    // after the loop turns that into a failure.
    while (BenzierCore::MoveLinear(path, 3, time, index, 60, go->GetTransform()) && steps < 10000) {
        indices.push_back(index);
        GetWorld().RunFrames(1);
        ++steps;
    }
    EXPECT_LT(steps, 10000);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(indices.front(), 0);
    EXPECT_TRUE(std::find(indices.begin(), indices.end(), 1) != indices.end());
    EXPECT_NEAR(go->GetTransform().Position().x, 3, 0.05f);
    EXPECT_NEAR(go->GetTransform().Position().y, 3, 0.05f);
    // A count that leaves no segment moves nothing.
    index = 0;
    EXPECT_FALSE(BenzierCore::MoveLinear(path, 1, time, index, 60, go->GetTransform()));
}

TEST_F(BenzierMoves, OneSegmentMoverStopsPastOne) {
    GameObject* go = GetWorld().CreateGameObject("wisp");
    std::vector<Point> path = Straight();
    float time = 0;
    // The mover advances time by the world's frame time, so a frame has to run before the first
    // call.
    GetWorld().RunFrames(1);
    ASSERT_TRUE(BenzierCore::MoveLinear(path[0], path[1], time, 60, go->GetTransform()));
    // The object is placed with the time passed in, and the time grows afterwards: the position is
    // still the segment's start although time is already above 0.
    EXPECT_EQ(go->GetTransform().Position(), Vec3(0, 0, 0));
    EXPECT_GT(time, 0);
    // A segment covers times 0 to 1, so this is just past its end.
    time = 1.01f;
    EXPECT_FALSE(BenzierCore::MoveLinear(path[0], path[1], time, 60, go->GetTransform()));
}

// The direction is taken from where the object stands to its next place on the path. From (-1, 0)
// to the path's start at (0, 0) that is +x, which becomes the up axis.
TEST_F(BenzierMoves, TangentMoverTurnsItsUpAxisTheWayItGoes) {
    GameObject* go = GetWorld().CreateGameObject("arrow");
    go->GetTransform().SetPosition({-1, 0, 0});
    std::vector<Point> path = Straight();
    float time = 0;
    int index = 0;
    GetWorld().RunFrames(1);
    ASSERT_TRUE(BenzierCore::MoveLinearTangent(path, 3, time, index, 60, go->GetTransform()));
    Vec3 up = go->GetTransform().Up();
    EXPECT_NEAR(up.x, 1, 1e-4f);  // it came from the left
    EXPECT_NEAR(up.y, 0, 1e-4f);
    EXPECT_GT(time, 0);
}

TEST_F(BenzierMoves, TangentStartPointsAlongTheFirstSegment) {
    GetWorld().RunFrames(1);
    Vec3 tangent = BenzierCore::GetTangentStart(Straight(), 60);
    EXPECT_GT(tangent.x, 0);
    EXPECT_NEAR(tangent.y, 0, 1e-5f);
    // A single point has no segment and so no direction; the result is the zero vector.
    EXPECT_EQ(BenzierCore::GetTangentStart({Straight()[0]}, 60), Vec3());
}

// Each coordinate u in 0..1 becomes (2u - 1) times half the view: 0 goes to the left or bottom
// edge, 0.5 to the origin and 1 to the right or top edge. The path is changed in place, controls
// included.
TEST_F(BenzierMoves, ScreenUnitsMapOntoTheCameraViewAroundTheOrigin) {
    GameObject* go = GetWorld().CreateGameObject("cam");
    go->GetTransform().SetPosition({50, 50, -10});  // the camera's own place is not added
    auto* camera = go->AddComponent<platform::Camera>();
    camera->orthographicSize = 5;
    // The orthographic size is half the height of the view, so times the aspect it gives half the
    // width.
    const float w = 5 * camera->Aspect();
    std::vector<Point> path = {{{0, 0}, {0.5f, 0.5f}, {1, 1}}};
    BenzierCore::ConvertUnit01ToWorld(path, *camera);
    EXPECT_EQ(path[0].p, Vec2(-w, -5));
    EXPECT_EQ(path[0].c1, Vec2(0, 0));
    EXPECT_EQ(path[0].c2, Vec2(w, 5));
}

// ---------------------------------------------------------------- the hero's entrance

class VuroIntro : public Sounds {
protected:
    VuroIntro() {
        auto data = std::make_shared<platform::SkeletonData>();
        data->AddPart({"body", "vuro/body", {0, 0}, 0, {1, 2}});
        data->AddAnimation("appear", 2);
        data->AddAnimation("idle", 1);
        GameObject* go = GetWorld().CreateGameObject("Vuro");
        skeleton_ = go->AddComponent<platform::SkeletonAnimation>();
        skeleton_->SetSkeleton(data);
        rocks_ = GetWorld().CreateGameObject("Rocks")->AddComponent<platform::ParticleSystem>();
        // Stopped and cleared first, so that a playing system later on can only have been started
        // by the entrance.
        rocks_->Stop(true, platform::ParticleStopBehavior::StopEmittingAndClear);
        intro_ = go->AddComponent<VuroIntroUI>();
        intro_->m_skeletonUi = skeleton_;
        intro_->m_animationStart = "appear";
        intro_->m_animationIdle = "idle";
        intro_->m_delay = 0.5f;
        intro_->m_soundLightningStrike = entry_;
        intro_->m_effectDatDaBanTungToe = rocks_;
        // This frame lets the component start: it hides the skeleton and begins to listen for the
        // end of a transition. An event sent earlier would find no listener.
        GetWorld().RunFrames(1);
    }
    platform::SkeletonAnimation* skeleton_;
    platform::ParticleSystem* rocks_;
    VuroIntroUI* intro_;
};

// Counted from the end of the transition, the skeleton is hidden at 0.45 s, shown by 0.55 s, the
// strike has sounded by 0.75 s, the rocks play by 1.1 s and idle loops by 2.1 s.
TEST_F(VuroIntro, EntersAfterTheTransitionIntoTheMainMenu) {
    EXPECT_FALSE(skeleton_->Enabled());
    SceneTransitioner::eventStatic().m_OnTransitionEnd.Invoke("Main Menu");
    GetWorld().RunFor(0.45);
    EXPECT_FALSE(skeleton_->Enabled());
    GetWorld().RunFor(0.1);
    ASSERT_TRUE(skeleton_->Enabled());
    auto entry = skeleton_->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Animation().Name(), "appear");
    // Shown for about 0.05 s, yet at least 0.55 s into its track. Played from 0, the 2 s animation
    // would last until 2.5 s and still be running at the idle check.
    EXPECT_GE(entry->TrackTime(), 0.55f);  // skipped ahead
    EXPECT_EQ(Played(), 0);
    GetWorld().RunFor(0.2);
    EXPECT_EQ(Played(), 1);  // the lightning strike
    EXPECT_FALSE(rocks_->IsPlaying());
    GetWorld().RunFor(0.35);
    EXPECT_TRUE(rocks_->IsPlaying());
    GetWorld().RunFor(1);
    EXPECT_EQ(skeleton_->GetCurrent(0)->Animation().Name(), "idle");
    EXPECT_TRUE(skeleton_->GetCurrent(0)->Loop());
}

// Another scene name logs a message and uses up the listener. The waits of 3 s are well beyond the
// 0.5 s delay, so a late entrance would show.
TEST_F(VuroIntro, StaysHiddenAfterAnyOtherScene) {
    SceneTransitioner::eventStatic().m_OnTransitionEnd.Invoke("Adventure");
    GetWorld().RunFor(3);
    EXPECT_FALSE(skeleton_->Enabled());
    EXPECT_TRUE(logs_.Contains(VuroIntroUI::kNotMainMenu));
    // The listener ran once: a later transition into the menu finds none.
    SceneTransitioner::eventStatic().m_OnTransitionEnd.Invoke("Main Menu");
    GetWorld().RunFor(3);
    EXPECT_FALSE(skeleton_->Enabled());
}

}  // namespace
