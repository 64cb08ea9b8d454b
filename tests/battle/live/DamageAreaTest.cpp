// Area hits: every fighter in a box, a layout rectangle, a circle or a collider's shape, once each.
#include <gtest/gtest.h>

#include "battle/live/DamageExtension.h"
#include "platform/physics/LayerMask.h"
#include "tests/battle/BattleTest.h"

namespace {

using platform::LayerMask;
using thornvale::test::BattleTest;
using thornvale::test::TestFighter;

class DamageArea : public BattleTest {
protected:
    DamageArea() {
        attacker = MakeFighter(
            {"attacker", LiveObjectType::Character, {{"p_dmg", 10}}, {-20, 0}, BattleLayers::Character});
        monster = MakeFighter({"monster", LiveObjectType::Monster, {{"hp", 100}}, {0, 0}});
        hero =
            MakeFighter({"hero", LiveObjectType::Character, {{"hp", 100}}, {2, 0}, BattleLayers::Character});
        GetWorld().RunFrames(1);
        info = DamageExtension::GenerateDamageInfo(attacker.root, attacker.attributes);
        info.notCrit = true;
    }
    // A trigger box of the given size at the position, on no fighter.
    platform::BoxCollider2D& Zone(platform::Vec2 position, platform::Vec2 size) {
        auto* go = GetWorld().CreateGameObject("zone");
        go->GetTransform().SetPosition(position);
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return *box;
    }

    TestFighter attacker, monster, hero;
    DamageInfo info;
};

// The collider hit keeps every collider whose layer is in the mask, two layers as well as one.
TEST_F(DamageArea, TheColliderHitMatchesEveryLayerOfTheMask) {
    auto& zone = Zone({1, 0}, {6, 2});
    auto both = DamageExtension::DealDamageArea(
        info, zone, LayerMask::Of(BattleLayers::Monster) | LayerMask::Of(BattleLayers::Character), 8);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].receiver, monster.root);
    EXPECT_EQ(both[1].receiver, hero.root);
    auto monstersOnly = DamageExtension::DealDamageArea(info, zone, LayerMask::Of(BattleLayers::Monster), 8);
    ASSERT_EQ(monstersOnly.size(), 1u);
    EXPECT_EQ(monstersOnly[0].receiver, monster.root);
    EXPECT_FLOAT_EQ(monster.attributes->remainingHP, 80);
    EXPECT_FLOAT_EQ(hero.attributes->remainingHP, 90);
    // The buffer holds at most maxResult colliders.
    EXPECT_EQ(DamageExtension::DealDamageArea(info, zone, LayerMask::Everything, 1).size(), 1u);
    EXPECT_TRUE(DamageExtension::DealDamageArea(info, zone, LayerMask::Everything, 0).empty());
}

// A fighter whose hierarchy has several colliders inside is hit once per call.
TEST_F(DamageArea, AFighterWithTwoCollidersIsHitOnce) {
    auto* arm = GetWorld().CreateGameObject("arm", monster.root);
    arm->SetLayer(BattleLayers::Monster);
    arm->AddComponent<platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    const uint32_t mask = LayerMask::Of(BattleLayers::Monster);
    EXPECT_EQ(DamageExtension::DealDamageArea(info, {0, 0}, {3, 3}, mask, 0).size(), 1u);
    EXPECT_EQ(DamageExtension::DealDamageCircleArea(info, {0, 0}, 2, mask).size(), 1u);
    EXPECT_EQ(DamageExtension::DealDamageArea(info, Zone({0, 0}, {3, 3}), mask, 8).size(), 1u);
    EXPECT_FLOAT_EQ(monster.attributes->remainingHP, 70);
}

// Two hits in one frame against an invulnerable time: the second area call lists nothing.
TEST_F(DamageArea, ASecondHitWithinTheInvulnerableTimeIsMissingFromTheList) {
    monster.damageable->m_invulnerableTime = 0.5f;
    const uint32_t mask = LayerMask::Of(BattleLayers::Monster);
    EXPECT_EQ(DamageExtension::DealDamageCircleArea(info, {0, 0}, 1, mask).size(), 1u);
    EXPECT_TRUE(DamageExtension::DealDamageCircleArea(info, {0, 0}, 1, mask).empty());
    EXPECT_FLOAT_EQ(monster.attributes->remainingHP, 90);
}

// The rectangle's box is centred on its world position and has its own size, whatever its scale.
TEST_F(DamageArea, ALayoutRectangleHitsWithItsUnscaledSize) {
    auto* holder = GetWorld().CreateGameObject("holder");
    holder->GetTransform().SetLocalScale({4, 4, 1});
    auto* area = GetWorld().CreateGameObject("hit box", holder);
    auto* rect = area->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta({0.6f, 0.6f});
    rect->GetTransform().SetPosition({1, 0, 0});
    const uint32_t all = LayerMask::Of(BattleLayers::Monster) | LayerMask::Of(BattleLayers::Character);
    // 0.6 wide around x 1 reaches neither the monster (up to x 0.5) nor the hero (from x 1.5); scaled 4
    // times it would reach both.
    EXPECT_TRUE(DamageExtension::DealDamageArea(info, *rect, all, 0).empty());
    rect->GetTransform().SetPosition({1.9f, 0, 0});
    auto hit = DamageExtension::DealDamageArea(info, *rect, all, 0);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].receiver, hero.root);
}

// Colliders of objects without a receiver count for nothing.
TEST_F(DamageArea, CollidersWithoutAReceiverGiveNoResult) {
    auto& wall = Zone({0, 3}, {1, 1});
    wall.GetGameObject().SetLayer(BattleLayers::Monster);
    EXPECT_TRUE(DamageExtension::DealDamageArea(info, {0, 3}, {1, 1}, LayerMask::Everything, 0).empty());
    EXPECT_FALSE(DamageExtension::DealDamage(info, wall.GetGameObject()));
}

}  // namespace
