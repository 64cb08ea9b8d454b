/*
 * Puts bodies into a test world, runs it for some steps and compares pose and velocity with motion
 * worked out by hand. The link between transform and body is tested both ways: a step writes the
 * pose to the transform, and a change of the transform moves the body. Constraints, body types,
 * forces, slow motion and values set on an inactive object are checked in the same manner. Several
 * tests turn gravity off so that only the effect under test moves the body.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace platform;
using thornvale::test::PhysicsTest;

namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, FallsUnderScaledGravityAndWritesThePoseBack) {
    auto* a = Object("a", {0, 10});
    Box(a, {1, 1});
    Body(a);
    auto* b = Object("b", {5, 10});
    Box(b, {1, 1});
    Body(b)->SetGravityScale(2);
    GetWorld().RunFrames(60);  // one second of steps
    float fallA = 10 - a->GetTransform().Position().y;
    float fallB = 10 - b->GetTransform().Position().y;
    // Half of g after one second, about 4.9. The tolerance leaves room for the error that comes
    // from moving in steps.
    EXPECT_NEAR(fallA, 0.5f * 9.81f, 0.2f);
    // This can be tighter, because the stepping error grows in proportion to gravity and is the
    // same share of both falls.
    EXPECT_NEAR(fallB, 2 * fallA, 0.05f);
    EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f, 0.05f);
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    auto* go = Object("hero", {0, 0});
    Box(go, {1, 1});
    auto* rb = Body(go);
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    Step();
    go->GetTransform().SetPosition({20, 5, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({20, 5}));  // queries see the new place at once
    Step();
    // One step at speed 1 adds 1/60 to the new place. The jump of about 20 units must not be taken
    // for a velocity.
    EXPECT_NEAR(go->GetTransform().Position().x, 20 + 1.0f / 60, 1e-4f);
    EXPECT_NEAR(go->GetTransform().Position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
}

TEST_F(Bodies, FreezeXKeepsXUnderGravityAndPushes) {
    auto* ramp = Object("ramp", {0, 0});
    ramp->GetTransform().SetEulerAngles({0, 0, 30});
    Box(ramp, {20, 1});
    auto* go = Object("cocooned", {0, 4});
    Box(go, {1, 1});
    auto* rb = Body(go);
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    // Set after the freeze, so the constraint has to drop this speed; otherwise the body would
    // leave x = 0.
    rb->SetVelocity({3, 0});
    GetWorld().RunFrames(120);
    EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 0);
    EXPECT_EQ(rb->Velocity().x, 0);
    // At x = 0 the ramp's surface is 0.5 / cos 30° = 0.58 high. A box lying flat on it has its
    // centre at 1 / cos 30° = 1.15, well between the two bounds.
    EXPECT_LT(go->GetTransform().Position().y, 2.0f);  // it fell onto the slope and stays there
    EXPECT_GT(go->GetTransform().Position().y, 0.3f);

    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Vec3 at = go->GetTransform().Position();
    // With everything frozen, neither gravity nor a newly set velocity may move it, so the
    // position is compared exactly.
    rb->SetVelocity({2, 2});
    GetWorld().RunFrames(10);
    EXPECT_EQ(go->GetTransform().Position(), at);
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints2D::FreezeAll);
}

TEST_F(Bodies, SlowMotionShortensTheStepAndSlowsTheFall) {
    struct StepProbe : Component {
        int steps = 0;
        float delta = 0;
        void FixedUpdate() override {
            ++steps;
            // Read during a fixed step, DeltaTime gives the length of that step and not of the
            // frame.
            delta = GetWorld().GetTime().DeltaTime();
        }
    };
    auto* go = Object("falling", {0, 0});
    Box(go, {1, 1});
    auto* rb = Body(go);
    auto* probe = go->AddComponent<StepProbe>();
    GetWorld().GetTime().SetFixedDeltaTime(0.02f);
    GetWorld().GetTime().SetTimeScale(0.3f);
    // The step shrinks together with time: 0.3 s of game time in steps of 0.006 s makes 50 steps,
    // just as 1 s in steps of 0.02 s does.
    GetWorld().GetTime().SetFixedDeltaTime(0.02f * 0.3f);
    GetWorld().RunFor(1.0);  // one real second: 0.3 s of game time
    EXPECT_FLOAT_EQ(probe->delta, 0.006f);
    EXPECT_NEAR(probe->steps, 50, 1);  // as many steps per real second as at full speed
    // The fall lasts 0.3 s of game time: speed 9.81 x 0.3 = 2.94, drop 0.5 x 9.81 x 0.3² = 0.44.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.3f, 0.06f);
    EXPECT_NEAR(go->GetTransform().Position().y, -0.5f * 9.81f * 0.09f, 0.03f);
}

TEST_F(Bodies, ImpulseChangesVelocityByImpulseOverMassForceActsOverTheStep) {
    auto* go = Object("jumper", {0, 0});
    Box(go, {1, 1});
    auto* rb = Body(go);
    rb->SetGravityScale(0);
    rb->SetMass(2);
    rb->AddForce({0, 15}, ForceMode2D::Impulse);
    // The impulse acts at once, before any step: 15 / 2 = 7.5.
    EXPECT_NEAR(rb->Velocity().y, 7.5f, 1e-5f);
    // Clears the impulse's speed, so the force is measured alone.
    rb->SetVelocity({});
    rb->AddForce({60, 0});  // 30 m/s² for one step
    Step();
    EXPECT_NEAR(rb->Velocity().x, 30.0f / 60, 1e-4f);
    Step();
    EXPECT_NEAR(rb->Velocity().x, 30.0f / 60, 1e-4f);  // forces do not carry over
}

TEST_F(Bodies, MovePositionMovesDuringTheNextStepOnly) {
    auto* go = Object("stepper", {0, 0});
    Box(go, {1, 1});
    auto* rb = Body(go);
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 1});
    // Going 0.5 in one step of 1/60 s takes a speed of 30. That speed must be gone after the step,
    // with the body's own (0, 1) in its place.
    rb->MovePosition({0.5f, 0});
    Step();
    EXPECT_NEAR(go->GetTransform().Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().y, 1, 1e-5f);  // its own velocity is back
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-5f);
}

TEST_F(Bodies, KinematicIgnoresGravityAndNotSimulatedStopsTouching) {
    auto* go = Object("hero", {0, 5});
    Box(go, {1, 1});
    auto* rb = Body(go);
    rb->SetIsKinematic(true);
    GetWorld().RunFrames(30);
    EXPECT_FLOAT_EQ(go->GetTransform().Position().y, 5);
    rb->SetIsKinematic(false);
    GetWorld().RunFrames(30);
    // Half a second of falling is about 0.5 x 9.81 x 0.25 = 1.2, from 5 to roughly 3.8.
    EXPECT_LT(go->GetTransform().Position().y, 4.5f);

    // Takes the body out of the steps and out of the queries: it hangs where it was, and its box
    // is no longer found.
    rb->SetSimulated(false);
    Vec3 at = go->GetTransform().Position();
    GetWorld().RunFrames(10);
    EXPECT_EQ(go->GetTransform().Position(), at);
    EXPECT_FALSE(Physics2D::OverlapPoint({at.x, at.y}));
}

TEST_F(Bodies, RotationFollowsTheBodyAndAMirroredBodyStaysMirrored) {
    auto* go = Object("spinner", {0, 0});
    Box(go, {1, 1});
    auto* rb = Body(go);
    rb->SetGravityScale(0);
    // Drag would slow the spin, and the body would not reach 90 degrees in one second.
    rb->SetAngularDrag(0);
    go->GetTransform().SetRight({-1, 0, 0});  // facing left
    rb->SetAngularVelocity(90);
    GetWorld().RunFrames(60);
    EXPECT_NEAR(rb->Rotation(), 90, 0.5f);
    // Still mirrored: turned a quarter counter-clockwise, a left-facing object's right axis
    // points down.
    EXPECT_NEAR(go->GetTransform().Right().y, -1, 0.02f);
    rb->SetAngularVelocity(0);
    // This shows in the transform without a step. Rotation 0 still means facing left here, since
    // the mirroring is kept apart from the angle.
    rb->SetRotation(0);
    EXPECT_NEAR(go->GetTransform().Right().x, -1, 1e-4f);
}

// A frozen rotation holds against a spin given in code, whenever the spin and the freeze come.
TEST_F(Bodies, FreezingRotationHoldsAgainstASpinSetInCode) {
    // The first three must end the same, so the freeze may not depend on when the spin was given.
    // The last one shows that the spin does turn a free body.
    enum class Order { SpinAfterFreeze, SpinBeforeFreeze, BothBeforeTheBodyExists, NotFrozen };
    struct Case {
        const char* name;
        Order order;
        float turned;  // degrees after half a second at 180 degrees a second
    } cases[] = {
        {"spin after the freeze", Order::SpinAfterFreeze, 0},
        {"spin before the freeze", Order::SpinBeforeFreeze, 0},
        {"both before the body exists", Order::BothBeforeTheBodyExists, 0},
        {"not frozen", Order::NotFrozen, 90},
    };
    for (const auto& c : cases) {
        Restart();
        // The restart gives a new world, which no longer has the step set by the fixture's
        // constructor.
        GetWorld().GetTime().SetFixedDeltaTime(1.0f / 60.0f);
        auto* go = Object("boulder", {0, 0});
        bool early = c.order == Order::BothBeforeTheBodyExists;
        // While the object is inactive there is no body yet, so the component has to hold the
        // settings below until activation.
        if (early) go->SetActive(false);
        Box(go, {1, 1});
        auto* rb = Body(go);
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0);
        if (c.order == Order::SpinBeforeFreeze) rb->SetAngularVelocity(180);
        if (c.order != Order::NotFrozen) rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        // Also covers the case that is not frozen, so each case sets its spin exactly once.
        if (c.order != Order::SpinBeforeFreeze) rb->SetAngularVelocity(180);
        if (early) go->SetActive(true);
        GetWorld().RunFor(0.5);
        EXPECT_NEAR(rb->Rotation(), c.turned, 0.5f) << c.name;
        EXPECT_NEAR(go->GetTransform().EulerAngles().z, c.turned, 0.5f) << c.name;
        EXPECT_NEAR(rb->AngularVelocity(), c.order == Order::NotFrozen ? 180 : 0, 1e-3f) << c.name;
    }
}

TEST_F(Bodies, ValuesSetBeforeTheBodyExistsAreKept) {
    auto* go = GetWorld().CreateGameObject("built");
    go->SetActive(false);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({2, 0});
    // Changing the type must not clear the velocity set before it: 2 units a second for half a
    // second gives the x of 1 below.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Box(go, {1, 1});
    go->SetActive(true);
    GetWorld().RunFrames(30);
    EXPECT_NEAR(go->GetTransform().Position().x, 1, 1e-3f);
    EXPECT_EQ(rb->Velocity(), (Vec2{2, 0}));
}

TEST_F(Bodies, ANewWorldStartsWithCleanPhysics) {
    Physics().SetLayersCollide(1, 2, false);
    Physics().SetGravity({0, -1});
    Restart();
    // Physics() looks the service up on each call, so this reads the new world and not the one
    // changed above.
    EXPECT_TRUE(Physics().LayersCollide(1, 2));
    EXPECT_EQ(Physics().Gravity(), (Vec2{0, -9.81f}));
}

}  // namespace

namespace {
// A body without colliders still has its mass and can be pushed (the engine gives it mass 1).
TEST_F(Bodies, BodyWithoutCollidersTakesImpulses) {
    auto* go = GetWorld().CreateGameObject("spark");
    auto* rb = go->AddComponent<platform::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->AddForce({2, 0}, platform::ForceMode2D::Impulse);  // before its first step
    GetWorld().RunFor(0.5);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-3f);
    // Speed 2 for half a second is about 1 unit, so the bound only asks for clear movement.
    EXPECT_GT(go->GetTransform().Position().x, 0.5f);
}
}  // namespace
