/*
 * Places colliders and checks what the overlaps, rays and shape casts of Physics2D report: which
 * colliders, in what order, at which distance, point and normal. Only the debug outline test runs
 * frames; the others query right after building or moving objects, so they also need queries to
 * see the current transforms. Many results are compared by object name through Names, which keeps
 * the order the query gave. Layer masks, mirrored and scaled objects and unusual polygons are
 * covered too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestNames.h"

using namespace platform;
using thornvale::test::CaseName;
using thornvale::test::PhysicsTest;

namespace {

using thornvale::test::PrintTo;

class Queries : public PhysicsTest {
protected:
    // Keeps order and duplicates, so a comparison also checks the sorting. Entries must not be
    // null.
    std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->GetGameObject().Name());
        return out;
    }
    std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->GetGameObject().Name());
        return out;
    }
};

TEST_F(Queries, OverlapsComeInCreationOrderAndIncludeTriggers) {
    // Created far to near, so creation order differs from distance order.
    Box(Object("c", {2.0f, 0}), {1, 1});
    Box(Object("b", {1.0f, 0}), {1, 1}, true);
    Box(Object("a", {0.0f, 0}), {1, 1});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3)), (std::vector<std::string>{"c", "b", "a"}));
    // The box spans x from -0.1 to 1.1, so it meets b (0.5 to 1.5) and a (-0.5 to 0.5) but not c,
    // which begins at 1.5.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.5f, 0}, {1.2f, 0.5f}, 0)),
              (std::vector<std::string>{"b", "a"}));
    // The single form returns the first in creation order, not the nearest: a sits right at the
    // centre, yet c is the answer.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3)->GetGameObject().Name(), "c");
    // The point is in b alone, since a ends at 0.5 and c begins at 1.5.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0.3f})->GetGameObject().Name(), "b");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(Queries, CastsComeNearestFirstAndIncludeTriggers) {
    // The creation order differs from the distance order here as well, and "behind" lies against
    // the cast direction, so it must not turn up in any list.
    Box(Object("far", {8, 0}), {1, 1});
    Box(Object("near", {2, 0}), {1, 1}, true);
    Box(Object("mid", {5, 0}), {1, 1});
    Box(Object("behind", {-3, 0}), {1, 1});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20)),
              (std::vector<std::string>{"near", "mid", "far"}));
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0, 0}, 0.3f, {1, 0}, 20)),
              (std::vector<std::string>{"near", "mid", "far"}));
    EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {0.4f, 0.4f}, 0, {1, 0}, 20)),
              (std::vector<std::string>{"near", "mid", "far"}));
    // The shorter range drops "far": the capsule's front side starts at 0.34 and gets to 6.34,
    // past the face of "mid" at 4.5 but short of the one at 7.5.
    EXPECT_EQ(
        Names(Physics2D::CapsuleCastAll({0, 0}, {0.68f, 2}, CapsuleDirection2D::Vertical, 0, {1, 0}, 6.0f)),
        (std::vector<std::string>{"near", "mid"}));

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "near");
    // The left face of "near" is at 2 - 0.5 = 1.5, and the normal points back toward the start of
    // the ray.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));    // no direction
}

TEST_F(Queries, ShapeCastReportsWhereTheShapeStops) {
    Box(Object("ground", {0, 0}), {10, 1});
    RaycastHit2D hit = Physics2D::CircleCast({0, 5}, 0.5f, {0, -1}, 10);
    ASSERT_TRUE(hit);
    // The ground's top is at 0.5, so a circle of radius 0.5 stops with its centre at 1.0, after 5
    // - 1 = 4. The hit point lies on the surface, while the centroid is the centre of the stopped
    // shape.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.centroid.y, 1.0f, 0.02f);
    RaycastHit2D box = Physics2D::BoxCast({0, 5}, {1, 1}, 0, {0, -1}, 10);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box.distance, 4.0f, 0.02f);
}

TEST_F(Queries, QueriesStartingInsideHitAtZeroDistance) {
    Box(Object("wall", {0, 0}), {2, 2});
    // The wall spans -1 to 1, so both queries begin inside it. The ray reports its own start as
    // the hit point, not the side where it would leave the wall.
    RaycastHit2D ray = Physics2D::Raycast({0.2f, 0.1f}, {1, 0}, 5);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.distance, 0.0f);
    EXPECT_EQ(ray.point, (Vec2{0.2f, 0.1f}));
    RaycastHit2D cast = Physics2D::CircleCast({0, 0}, 0.2f, {1, 0}, 5);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast.distance, 0.0f);
}

struct MaskCase {
    const char* name;
    uint32_t mask;
    // In creation order, because the overlap result is compared as a list.
    std::vector<std::string> expected;
};

class QueryMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMasks, MaskSelectsLayers) {
    // The three boxes overlap around the origin, so the mask alone decides which are found. No
    // layer is set on "plain", and only the mask with every layer is expected to find it.
    auto* low = Object("low", {0, 0});
    low->SetLayer(3);
    Box(low, {1, 1});
    auto* high = Object("high", {0.2f, 0});
    high->SetLayer(31);
    Box(high, {1, 1});
    auto* plain = Object("plain", {-0.2f, 0});
    Box(plain, {1, 1});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1, GetParam().mask)), GetParam().expected);
    // The ray goes up along x = 0 and meets all three boxes at y = -0.5. With equal distances
    // there is no nearest one to expect, so just the number of hits is compared.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, -5}, {0, 1}, 10, GetParam().mask)).size(),
              GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Layers, QueryMasks,
    ::testing::Values(MaskCase{"layer 3", LayerMask::Of(3), {"low"}},
                      MaskCase{"layer 31", LayerMask::Of(31), {"high"}},
                      MaskCase{"layers 3 and 31", LayerMask::Of(3) | LayerMask::Of(31), {"low", "high"}},
                      MaskCase{"everything", LayerMask::Everything, {"low", "high", "plain"}},
                      MaskCase{"an empty layer", LayerMask::Of(5), {}}),
    CaseName{});

TEST_F(Queries, LayerNamesGiveMasks) {
    Physics().SetLayerName(8, "Ground");
    Physics().SetLayerName(9, "Enemy");
    // An unknown name adds no bit to the mask and does not spoil the others; looked up alone it
    // gives -1.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Enemy", "Nope"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
}

TEST_F(Queries, MirroredObjectMirrorsItsBoxOffset) {
    auto* go = Object("fighter", {0, 0});
    auto* box = Box(go, {1, 1});
    box->SetOffset({1.5f, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({1.5f, 0}));
    // Facing left: a half turn about the vertical axis.
    go->GetTransform().SetRight({-1, 0, 0});
    // The offset is in the object's own space, so the half turn carries the box centre from x =
    // 1.5 to -1.5.
    EXPECT_FALSE(Physics2D::OverlapPoint({1.5f, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({-1.5f, 0}));
    // A negative scale mirrors too, and the scale grows the shape.
    go->GetTransform().SetRotation(Quat::Identity());
    // The rotation has to be reset before this, as the two mirrorings would cancel each other.
    go->GetTransform().SetLocalScale({-2, 1, 1});
    // Scaled by -2, the offset 1.5 becomes -3 and the width 1 becomes 2. The box covers -4 to -2,
    // which still includes -3.9.
    EXPECT_TRUE(Physics2D::OverlapPoint({-3.0f, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({-3.9f, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({3.0f, 0}));
}

TEST_F(Queries, NearZeroScaleLeavesTheShapeOut) {
    auto* go = Object("spawn", {0, 0});
    Box(go, {1, 1});
    Body(go, RigidbodyType2D::Kinematic);
    // A box scaled to nothing has no area, so even the point at its centre must find nothing.
    go->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    // A usable scale brings the shape back without adding a new collider. Its half width is now
    // 0.25, between the two points tested.
    go->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(Physics2D::OverlapPoint({0.2f, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0.3f, 0}));
}

TEST_F(Queries, OverlapColliderSkipsItsOwnBodyAndFillsTheBuffer) {
    auto* boss = Object("boss", {0, 0});
    Body(boss, RigidbodyType2D::Kinematic);
    Box(boss, {1, 1});
    // The hand has no body of its own and is a child of the boss, so its area counts as part of
    // the boss's body. That is why the boss's box is skipped although the area, from x = 0 to 2,
    // overlaps it.
    auto* hand = GetWorld().CreateGameObject("hand", boss);
    hand->GetTransform().SetLocalPosition({1, 0, 0});
    auto* area = Box(hand, {2, 2}, true);
    Box(Object("hero", {1.5f, 0}), {1, 1});
    Box(Object("rock", {2.0f, 0.5f}), {0.5f, 0.5f}, true);
    std::array<Collider2D*, 4> buffer{};
    // The result is the number of entries written, in creation order; slots past it are null here.
    EXPECT_EQ(Physics2D::OverlapCollider(*area, ContactFilter2D::NoFilter(), buffer), 2);
    EXPECT_EQ(buffer[0]->GetGameObject().Name(), "hero");
    EXPECT_EQ(buffer[1]->GetGameObject().Name(), "rock");
    EXPECT_EQ(buffer[2], nullptr);
    ContactFilter2D solidsOnly;
    // The rock is a trigger, so only the hero is left.
    solidsOnly.useTriggers = false;
    EXPECT_EQ(Physics2D::OverlapCollider(*area, solidsOnly, buffer), 1);
    std::array<Collider2D*, 1> small{};
    // Two colliders match, but the count stops at the size of the buffer.
    EXPECT_EQ(Physics2D::OverlapCollider(*area, ContactFilter2D::NoFilter(), small), 1);
}

TEST_F(Queries, EveryColliderKindIsFound) {
    Object("circle", {0, 0})->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* capsule = Object("capsule", {3, 0})->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.5f, 2});
    auto* poly = Object("poly", {6, 0})->AddComponent<PolygonCollider2D>();
    // An L shape: concave, cut into pieces.
    poly->SetPoints({{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
    auto* edge = Object("edge", {0, -3})->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-2, 0}, {0, 1}, {2, 0}});

    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0})->GetGameObject().Name(), "circle");
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0.9f})->GetGameObject().Name(), "capsule");
    // The capsule is 0.5 wide and ends at x = 3.25, just short of this point.
    EXPECT_FALSE(Physics2D::OverlapPoint({3.3f, 0.9f}));
    // Points of the polygon are relative to its object at x = 6: this one is (0.2, 1.5) in the
    // upright arm, and the next is (1.5, 0.2) in the foot.
    EXPECT_EQ(Physics2D::OverlapPoint({6.2f, 1.5f})->GetGameObject().Name(), "poly");
    EXPECT_EQ(Physics2D::OverlapPoint({7.5f, 0.2f})->GetGameObject().Name(), "poly");
    EXPECT_FALSE(Physics2D::OverlapPoint({7.5f, 1.5f}));  // inside the L's notch
    // At x = 1 the ray passes beside the circle, which ends at 0.5, and meets the edge halfway
    // between (0, 1) and (2, 0). That is 0.5 above the object's y of -3, so -2.5.
    RaycastHit2D down = Physics2D::Raycast({1, 5}, {0, -1}, 20, LayerMask::Everything);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->GetGameObject().Name(), "edge");
    EXPECT_NEAR(down.point.y, -2.5f, 1e-3f);
}

TEST_F(Queries, LargeAndClockwisePolygonsKeepTheirWholeArea) {
    std::vector<Vec2> ring;
    for (int i = 0; i < 16; ++i) {
        float a = -2 * Mathf::PI * i / 16;  // clockwise, and more vertices than Box2D takes at once
        ring.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    Object("disc", {0, 0})->AddComponent<PolygonCollider2D>()->SetPoints(ring);
    for (int i = 0; i < 16; ++i) {
        // The half step aims at the middle of each side, where the ring comes closest to its
        // centre: 2 x cos(11.25°) = 1.96. So 1.7 has to be inside and 2.1 outside. Dropped
        // vertices would leave some of the inner points uncovered.
        float a = 2 * Mathf::PI * (i + 0.5f) / 16;
        EXPECT_TRUE(Physics2D::OverlapPoint({1.7f * std::cos(a), 1.7f * std::sin(a)})) << i;
        EXPECT_FALSE(Physics2D::OverlapPoint({2.1f * std::cos(a), 2.1f * std::sin(a)})) << i;
    }
    // Degenerate paths are left out instead of becoming a stand-in box.
    Object("flat", {10, 0})->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
    // The && keeps the second call from being dereferenced when nothing is found.
    EXPECT_FALSE(Physics2D::OverlapCircle({10.5f, 0}, 1.0f) &&
                 Physics2D::OverlapCircle({10.5f, 0}, 1.0f)->GetGameObject().Name() == "flat");
}

TEST_F(Queries, DebugOutlinesCoverCollidersAndRecordedQueries) {
    Box(Object("box", {0, 0}), {2, 2});
    Box(Object("zone", {5, 0}), {1, 1}, true);
    // Taken before recording starts, as the baseline for both comparisons below.
    auto lines = Physics().DebugOutlines();
    EXPECT_EQ(lines.size(), 8u);  // two boxes of four sides
    Physics().SetRecordQueries(true);
    Physics2D::OverlapCircleAll({0, 0}, 1);
    Physics2D::Raycast({0, 0}, {1, 0}, 3);
    EXPECT_GT(Physics().DebugOutlines(12).size(), lines.size() + 12);
    // No query is made during these frames, so nothing new is recorded while the old entries run
    // out.
    GetWorld().RunFrames(3);
    EXPECT_EQ(Physics().DebugOutlines().size(), lines.size());  // recorded queries age out
}

}  // namespace
