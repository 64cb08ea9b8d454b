/*
 * Checks the world and local sides of a transform, the conversion between rotations and Euler
 * angles, facing set through the right axis, and the order and parenting of children. Vectors are
 * compared within a tolerance, since they come out of float arithmetic.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

void ExpectVec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public WorldTest {};

TEST_F(Transforms, WorldAndLocalThroughAParent) {
    auto* parent = GetWorld().CreateGameObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    parent->GetTransform().SetEulerAngles({0, 0, 90});
    auto* child = GetWorld().CreateGameObject("child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then position: (1,0) doubles to (2,0), turns 90
    // degrees to (0,2), and moves by (10,0) to (10,2).
    ExpectVec(child->GetTransform().Position(), {10, 2, 0});
    child->GetTransform().SetPosition({10, 4, 0});
    // The same steps undone: (10,4) less (10,0) is (0,4), turned back it is (4,0), and halved it
    // is (2,0).
    ExpectVec(child->GetTransform().LocalPosition(), {2, 0, 0});
    EXPECT_NEAR(child->GetTransform().EulerAngles().z, 90, 1e-3f);
    ExpectVec(child->GetTransform().LossyScale(), {2, 2, 1});

    // Reparenting keeps the world pose.
    child->SetParent(nullptr);
    ExpectVec(child->GetTransform().Position(), {10, 4, 0});
    ExpectVec(child->GetTransform().LocalScale(), {2, 2, 1});
}

TEST_F(Transforms, EulerRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 45}, Vec3{30, 60, 10}, Vec3{0, 180, 0}, Vec3{10, 0, 350}}) {
        // One rotation can be written as several Euler triples, so the angles themselves may
        // differ. Both are turned into quaternions again and the angle between those is compared.
        Vec3 back = Quat::Euler(e).EulerAngles();
        Quat q1 = Quat::Euler(e), q2 = Quat::Euler(back);
        EXPECT_LT(Quat::Angle(q1, q2), 0.01f) << e << " came back as " << back;
    }
}

TEST_F(Transforms, SettingTheRightAxis) {
    auto& t = GetWorld().CreateGameObject("hero")->GetTransform();
    t.SetRight({0, 1, 0});
    ExpectVec(t.Right(), {0, 1, 0});
    EXPECT_NEAR(t.EulerAngles().z, 90, 1e-3f);

    // Exactly opposite: a half turn about the vertical axis (a mirror), never upside down.
    t.SetRotation(Quat::Identity());
    t.SetRight({-1, 0, 0});
    ExpectVec(t.Right(), {-1, 0, 0});
    // A half turn about z would also point right to the left, but it would bring Up to (0,-1,0).
    ExpectVec(t.Up(), {0, 1, 0});
    EXPECT_NEAR(t.EulerAngles().y, 180, 1e-3f);
    EXPECT_TRUE(t.FacesLeft());

    // A zero vector keeps the current facing.
    t.SetRight({0, 0, 0});
    ExpectVec(t.Right(), {-1, 0, 0});
}

TEST_F(Transforms, SiblingOrderAndCycles) {
    LogCapture logs;
    auto* root = GetWorld().CreateGameObject("root");
    auto* a = GetWorld().CreateGameObject("a", root);
    auto* b = GetWorld().CreateGameObject("b", root);
    // Puts b ahead of a, which shifts a from index 0 to 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);
    root->SetParent(a);  // would make a cycle
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

}  // namespace
