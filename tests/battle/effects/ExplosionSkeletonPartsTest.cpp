// The skeleton burst: hidden separation until it bursts, then every part out of the fighter, kept
// where it was, with a body of its own thrown upward, gone after its time.
#include <gtest/gtest.h>

#include "battle/effects/ExplosionSkeletonParts.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/BattleTest.h"

namespace {

using platform::GameObject;
using platform::Ref;
using thornvale::test::BattleTest;

class SkeletonBurst : public BattleTest {
protected:
    SkeletonBurst() {
        auto data = std::make_shared<platform::SkeletonData>();
        data->AddPart({"head", "head", {0, 0.6f}, 0, {0.4f, 0.4f}});
        data->AddPart({"body", "body", {0, 0}, 0, {0.5f, 0.8f}});
        data->AddPart({"leg", "leg", {0.1f, -0.6f}, 0, {0.2f, 0.5f}});
        GetWorld().BeginConstruction();
        fighter = GetWorld().CreateGameObject("Fighter");
        fighter->GetTransform().SetPosition({3, 2, 0});
        GameObject* look = GetWorld().CreateGameObject("Skeleton", fighter);
        look->AddComponent<platform::SkeletonAnimation>()->SetSkeleton(data);
        separator = look->AddComponent<platform::SkeletonRenderSeparator>();
        // Off in the template too, so the parts are made where the pose holds them at the burst.
        separator->SetEnabled(false);
        burst = fighter->AddComponent<ExplosionSkeletonParts>();
        burst->m_renderSeparator = separator;
        burst->m_explosionForce = 2;
        burst->m_upForce = 5;
        burst->m_gravityScale = 0.5f;
        burst->m_destroyPartAfter = 1;
        GetWorld().EndConstruction();
        GetWorld().RunFrames(1);
    }
    GameObject* fighter = nullptr;
    platform::SkeletonRenderSeparator* separator = nullptr;
    ExplosionSkeletonParts* burst = nullptr;
};

TEST_F(SkeletonBurst, TheSeparationStaysOffUntilTheBurst) {
    EXPECT_FALSE(separator->Enabled());
    EXPECT_TRUE(separator->PartRenderers().empty());
    EXPECT_FALSE(fighter->GetComponentInChildren<platform::SkeletonAnimation>()->PartsSeparated());
}

// Switched on by mistake in a template, the separation is switched off when the burst starts.
TEST_F(BattleTest, AnEnabledSeparatorIsSwitchedOffAtStart) {
    GetWorld().BeginConstruction();
    GameObject* fighter = GetWorld().CreateGameObject("Fighter");
    auto* separator = fighter->AddComponent<platform::SkeletonRenderSeparator>();
    fighter->AddComponent<ExplosionSkeletonParts>()->m_renderSeparator = separator;
    GetWorld().EndConstruction();
    GetWorld().RunFrames(1);
    EXPECT_FALSE(separator->Enabled());
}

TEST_F(SkeletonBurst, EveryPartFliesOffOnItsOwnAndIsGoneAfterItsTime) {
    burst->Explosive();
    EXPECT_TRUE(separator->Enabled());
    auto parts = separator->PartRenderers();
    ASSERT_EQ(parts.size(), 3u);
    std::vector<Ref<GameObject>> pieces;
    for (auto* part : parts) {
        GameObject& piece = part->GetGameObject();
        EXPECT_EQ(piece.Parent(), nullptr);
        auto* body = piece.GetComponent<platform::Rigidbody2D>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
        // Up by 5, sideways by at most 2: an impulse on a body of mass 1.
        EXPECT_GE(body->Velocity().y, 3);
        EXPECT_LE(body->Velocity().Magnitude(), 7 + 1e-4f);
        pieces.emplace_back(&piece);
    }
    // Where the part was drawn, in the world: the head above the fighter's position.
    EXPECT_NEAR(parts[0]->GetTransform().Position().x, 3, 1e-4f);
    EXPECT_NEAR(parts[0]->GetTransform().Position().y, 2.6f, 1e-4f);
    GetWorld().Destroy(*fighter);
    GetWorld().RunFor(0.5);
    for (auto& piece : pieces) EXPECT_TRUE(piece);
    GetWorld().RunFor(0.6);
    for (auto& piece : pieces) EXPECT_FALSE(piece);
}

}  // namespace
