#include <gtest/gtest.h>

#include "tests/support/TestNames.h"

#include <ostream>
#include <string>

#include "platform/physics/SpringJoint2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace platform;
using thornvale::test::PhysicsTest;

namespace {

using thornvale::test::PrintTo;

class SpringJoints : public PhysicsTest {
protected:
    // A dynamic box hanging from a world point by a spring.
    SpringJoint2D* Hang(const char* name, Vec2 at, float mass, Vec2 worldPoint) {
        GameObject* go = Object(name, at);
        Box(go, {0.5f, 0.5f});
        Rigidbody2D* body = Body(go);
        body->SetMass(mass);
        body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        auto* spring = go->AddComponent<SpringJoint2D>();
        spring->connectedAnchor = worldPoint;
        return spring;
    }
};

struct RestCase {
    const char* name;
    float mass;
    float frequency;
};

class SpringRest : public SpringJoints, public ::testing::WithParamInterface<RestCase> {};

// A damped spring settles where its pull carries the weight: the sag below its length is g / w^2,
// whatever the mass.
TEST_P(SpringRest, SettlesBelowItsPointByItsLengthAndTheSag) {
    const RestCase& c = GetParam();
    SpringJoint2D* spring = Hang("weight", {0, -3}, c.mass, {0, 0});
    spring->autoConfigureDistance = false;
    spring->distance = 2;
    spring->frequency = c.frequency;
    spring->dampingRatio = 1;
    GetWorld().RunFor(6);
    const float omega = 2 * Mathf::PI * c.frequency;
    Vec3 at = spring->GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 0.02f);
    EXPECT_NEAR(at.y, -(2 + 9.81f / (omega * omega)), 0.02f);
    EXPECT_NEAR(spring->GetGameObject().GetComponent<Rigidbody2D>()->Velocity().Magnitude(), 0, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Springs, SpringRest,
                         ::testing::Values(RestCase{"light and soft", 1, 2}, RestCase{"heavy and soft", 8, 2},
                                           RestCase{"stiff", 1, 5}),
                         thornvale::test::CaseName{});

// Without damping the spring keeps swinging with its own frequency: a stretched spring is back at
// its most stretched after one period and at its most squeezed after half of it.
TEST_F(SpringJoints, UndampedSpringSwingsWithItsFrequency) {
    GetWorld().Service<PhysicsWorld>().SetGravity({0, 0});
    SpringJoint2D* spring = Hang("swing", {1.5f, 0}, 1, {0, 0});
    spring->autoConfigureDistance = false;
    spring->distance = 1;
    spring->frequency = 1;
    float lowest = 10, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        GetWorld().RunFrames(1);
        float x = spring->GetTransform().Position().x;
        if (frame < 40) lowest = std::min(lowest, x);
        if (frame >= 50) highest = std::max(highest, x);
    }
    EXPECT_NEAR(lowest, 0.5f, 0.05f);
    EXPECT_NEAR(highest, 1.5f, 0.05f);
}

// Between two bodies the spring pulls both, each by the same force the other way, to its length;
// left alone it keeps the distance the two had at start.
TEST_F(SpringJoints, PullsTwoBodiesToTheDistanceTheyHadAtStart) {
    GetWorld().Service<PhysicsWorld>().SetGravity({0, 0});
    GameObject* left = Object("left", {0, 0});
    Box(left, {0.5f, 0.5f});
    Rigidbody2D* leftBody = Body(left);
    leftBody->SetMass(1);
    GameObject* right = Object("right", {3, 0});
    Box(right, {0.5f, 0.5f});
    Rigidbody2D* rightBody = Body(right);
    rightBody->SetMass(3);
    auto* spring = left->AddComponent<SpringJoint2D>();
    spring->connectedBody = rightBody;
    spring->dampingRatio = 1;
    GetWorld().RunFrames(1);
    EXPECT_NEAR(spring->distance, 3, 1e-4f);
    right->GetTransform().SetPosition({5, 0, 0});  // stretched by 2
    GetWorld().RunFor(5);
    float gap = right->GetTransform().Position().x - left->GetTransform().Position().x;
    EXPECT_NEAR(gap, 3, 0.02f);
    // Equal and opposite pulls keep the centre of mass where it was: (0 + 3 x 5) / 4.
    float centre = (left->GetTransform().Position().x + 3 * right->GetTransform().Position().x) / 4;
    EXPECT_NEAR(centre, 3.75f, 0.02f);
}

// A spring on a body that does not move pushes nothing (no force on kinematic or static bodies).
TEST_F(SpringJoints, KinematicBodyIsNotPushed) {
    SpringJoint2D* spring = Hang("rail", {4, 0}, 1, {0, 0});
    spring->autoConfigureDistance = false;
    spring->distance = 1;
    spring->GetGameObject().GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GetWorld().RunFor(1);
    EXPECT_NEAR(spring->GetTransform().Position().x, 4, 1e-5f);
}

}  // namespace
