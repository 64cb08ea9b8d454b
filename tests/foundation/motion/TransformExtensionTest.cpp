/*
 * Checks helpers that turn a transform to face left or right in 2D, aim its right axis, and act on
 * its direct children. The facing cases place unparented objects in a test world, turn one and
 * read its axes back; the sign of x on the right axis is the side faced. The child cases begin
 * from a parent with five children in a known order, so counts and indexes can be compared with
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include "foundation/motion/TransformExtension.h"
#include "platform/core/World.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::CaseName;
using thornvale::test::WorldTest;

namespace {

using thornvale::test::PrintTo;

class Facing : public WorldTest {
protected:
    Transform& Make(const char* name, float x, float y = 0) {
        auto* go = GetWorld().CreateGameObject(name);
        go->GetTransform().SetPosition({x, y, 0});
        return go->GetTransform();
    }
};

// facingLeft decides whether self is flipped before the check; faced is the answer expected from
// both overloads.
struct FacingCase {
    const char* name;
    float targetX, targetY;
    bool facingLeft;
    bool faced;
};

class FacingTable : public Facing, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTable, IsXLookAt) {
    auto c = GetParam();
    Transform& self = Make("self", 0);
    if (c.facingLeft) TransformExtension::FlipX(self);
    Transform& target = Make("target", c.targetX, c.targetY);
    EXPECT_EQ(TransformExtension::IsXLookAt(self, target), c.faced);
    EXPECT_EQ(TransformExtension::IsXLookAt(self, target.GetGameObject()), c.faced);
}

// A target straight above or below has an x offset of 0 and counts as faced from either side: (0,
// 3) is faced while looking right and (0, -3) while looking left.
INSTANTIATE_TEST_SUITE_P(Table, FacingTable,
                         ::testing::Values(FacingCase{"facing right, target right", 5, 0, false, true},
                                           FacingCase{"facing right, target left", -5, 0, false, false},
                                           FacingCase{"facing right, target above", 0, 3, false, true},
                                           FacingCase{"facing left, target right", 5, 0, true, false},
                                           FacingCase{"facing left, target left", -5, 0, true, true},
                                           FacingCase{"facing left, target below", 0, -3, true, true}),
                         CaseName{});

TEST_F(Facing, SetXLookAtTurnsTowardTheTargetAndKeepsTheFacingStraightAbove) {
    Transform& self = Make("self", 0);
    Transform& left = Make("left", -4);
    TransformExtension::SetXLookAt(self, left);
    EXPECT_LT(self.Right().x, 0);
    EXPECT_TRUE(TransformExtension::IsXLookAt(self, left));
    // A half turn about y sends right to -x and leaves up alone; a half turn about z would also
    // send right to -x but make up.y -1.
    EXPECT_NEAR(self.Up().y, 1, 1e-5);  // mirrored, not upside down

    Transform& above = Make("above", 0, 5);
    // Self faces left here, so a helper that treated an x offset of 0 as right would change the
    // rotation. The comparison below is exact because the rotation must be left alone, not
    // recomputed to nearly the same value.
    Quat before = self.Rotation();
    TransformExtension::SetXLookAt(self, above.GetGameObject());
    EXPECT_EQ(self.Rotation(), before);
    EXPECT_LT(self.Right().x, 0);

    TransformExtension::SetXLookAt(self, Make("right", 3));
    EXPECT_NEAR(self.Right().x, 1, 1e-5);
}

TEST_F(Facing, FlipXTwiceRestoresTheFacing) {
    Transform& self = Make("self", 0);
    TransformExtension::FlipX(self);
    EXPECT_NEAR(self.Right().x, -1, 1e-5);
    TransformExtension::FlipX(self);
    EXPECT_NEAR(self.Right().x, 1, 1e-5);
}

TEST_F(Facing, RightLookAt2DAimsTheRightAxisAndKeepsAMirror) {
    Transform& self = Make("self", 0);
    TransformExtension::RightLookAt2D(self, {0, 1});
    EXPECT_NEAR(self.LocalEulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(self.Right().y, 1, 1e-5);

    Transform& mirrored = Make("mirrored", 0);
    TransformExtension::FlipX(mirrored);
    TransformExtension::RightLookAt2D(mirrored, {0, 1});
    // Euler turns about z first and x second: -90 about z takes right from (1, 0) to (0, -1), then
    // 180 about x flips that to (0, 1), so the mirrored object aims up with the opposite z angle.
    Quat expected = Quat::Euler(180, 0, -90);
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Quat::Dot(mirrored.LocalRotation(), expected)), 1, 1e-5);
    EXPECT_NEAR(mirrored.Right().y, 1, 1e-5);

    TransformExtension::RightLookAt2D(mirrored, {-1, -1});  // still mirrored: x of the axis is negative
    // The aim (-1, -1) has length sqrt(2), so both parts of the unit axis are -1 / sqrt(2), about
    // -0.707.
    EXPECT_NEAR(mirrored.Right().x, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(mirrored.Right().y, -std::sqrt(0.5f), 1e-5);
}

class Children : public WorldTest {
protected:
    GameObject* parent = nullptr;
    void SetUp() override {
        parent = GetWorld().CreateGameObject("list");
        for (int i = 0; i < 5; ++i) GetWorld().CreateGameObject("cell " + std::to_string(i), parent);
    }
    int ActiveCount() const {
        int n = 0;
        for (auto& c : parent->Children()) n += c->ActiveSelf();
        return n;
    }
};

TEST_F(Children, SetActiveChildStopsAfterTheNumberOrSetsAll) {
    TransformExtension::SetActiveAllChild(parent->GetTransform(), false);
    EXPECT_EQ(ActiveCount(), 0);
    TransformExtension::SetActiveChild(parent->GetTransform(), true, 3);
    EXPECT_EQ(ActiveCount(), 3);
    EXPECT_TRUE(parent->GetChild(2)->ActiveSelf());
    EXPECT_FALSE(parent->GetChild(3)->ActiveSelf());
    // A number of 0 means no limit. Three children were active, so a limit of zero children would
    // leave the count at 3.
    TransformExtension::SetActiveChild(parent->GetTransform(), false, 0);
    EXPECT_EQ(ActiveCount(), 0);
    TransformExtension::SetActiveChild(parent->GetTransform(), true, 9);
    EXPECT_EQ(ActiveCount(), 5);
}

TEST_F(Children, DestroyAllChildTakesEffectAtTheEndOfTheFrame) {
    TransformExtension::DestroyAllChild(parent->GetTransform());
    EXPECT_EQ(parent->ChildCount(), 5);
    GetWorld().RunFrames(1);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(Children, ScaleAndForeachInChildOrder) {
    TransformExtension::SetLocalScaleAllChild(parent->GetTransform(), {2, 2, 1});
    std::vector<std::string> seen;
    TransformExtension::Foreach(parent->GetTransform(), [&](int i, Transform& child) {
        EXPECT_EQ(child.LocalScale(), (Vec3{2, 2, 1}));
        seen.push_back(std::to_string(i) + ":" + child.GetGameObject().Name());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0:cell 0", "1:cell 1", "2:cell 2", "3:cell 3", "4:cell 4"}));
}

}  // namespace
