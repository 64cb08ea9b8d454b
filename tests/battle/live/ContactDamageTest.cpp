// Contact damage: triggers that hurt whatever enters them, once or once a second.
#include <gtest/gtest.h>

#include "battle/live/DamageExtension.h"
#include "battle/live/DealDamageWhenTouch.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;
using thornvale::test::TestFighter;

// Moves a monster in and out of a trigger at the origin and reads the damage from the hit points
// it has lost. The fixture places the owner and the monster outside that trigger, Trigger builds
// the contact component under test, and the tests then let frames run after each move so that the
// contact is noticed. A hit comes from entering, so a test that wants a second one takes the
// monster away first.
class ContactDamage : public BattleTest {
protected:
    ContactDamage() {
        owner = MakeFighter({"owner",
                             LiveObjectType::Character,
                             {{"p_dmg", 10}, {"m_dmg", 6}, {"hp", 100}},
                             {-10, 0},
                             BattleLayers::Character});
        thornvale::test::FighterSpec spec{"monster", LiveObjectType::Monster, {{"hp", 1000}}, {30, 0}};
        spec.kinematic = true;
        monster = MakeFighter(spec);
    }
    // A trigger child of the owner's, at the position.
    template <class T>
    T& Trigger(platform::Vec2 position, platform::GameObject* parent) {
        // The parent is what gives the contact its owner; a null parent makes a trigger that has
        // none.
        auto* go = GetWorld().CreateGameObject("trigger", parent);
        go->SetLayer(BattleLayers::CharacterAttack);
        go->GetTransform().SetPosition(position);
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2});
        T* contact = go->AddComponent<T>();
        // Only the per-second kind and types derived from it have their collider field set here;
        // the compile-time test keeps the assignment out of the other instantiations.
        if constexpr (std::is_base_of_v<DealDamageWhenTouchPerSecond, T>) contact->m_collider = box;
        return *contact;
    }
    void MoveMonsterTo(platform::Vec2 p) { monster.root->GetTransform().SetPosition(p); }
    // The 1000 repeats the monster's hit points from the constructor, so the two must change
    // together.
    float Lost() const { return 1000 - monster.attributes->remainingHP; }

    TestFighter owner, monster;
};

// The owner's current damages times the ratios, each time something enters.
TEST_F(ContactDamage, HitsWhatEntersWithTheOwnersDamageTimesTheRatios) {
    auto& touch = Trigger<DealDamageWhenTouch>({0, 0}, owner.root);
    touch.m_ratioPhysicDamage = 0.5f;
    touch.m_ratioMagicDamage = 2;
    GetWorld().RunFrames(2);
    MoveMonsterTo({0, 0});
    GetWorld().RunFrames(3);
    // Physical 10 x 0.5 = 5 and magic 6 x 2 = 12, 17 for one entry.
    EXPECT_FLOAT_EQ(Lost(), 5 + 12);
    // Staying inside does not hit again; leaving and coming back does.
    GetWorld().RunFor(1);
    EXPECT_FLOAT_EQ(Lost(), 17);
    MoveMonsterTo({30, 0});
    GetWorld().RunFrames(3);
    MoveMonsterTo({0, 0});
    GetWorld().RunFrames(3);
    EXPECT_FLOAT_EQ(Lost(), 34);
}

TEST_F(ContactDamage, ATriggerWithoutAnOwnerLogsOnceAndDealsNothing) {
    auto& touch = Trigger<DealDamageWhenTouch>({0, 0}, nullptr);
    touch.m_ratioPhysicDamage = 1;
    GetWorld().RunFrames(2);
    // In, out and in again gives two entries, so a report made on each of them would be counted
    // twice below.
    for (float x : {0.0f, 30.0f, 0.0f}) {
        MoveMonsterTo({x, 0});
        GetWorld().RunFrames(3);
    }
    EXPECT_FLOAT_EQ(Lost(), 0);
    int reports = 0;
    for (const auto& e : logs_.Entries()) reports += e.text == DealDamageWhenTouch::kNoOwner;
    EXPECT_EQ(reports, 1);
}

// Standing in the zone: hit on entry and again every m_dealDamagePerSeconds (plus the frame the
// trigger is off); disabled, the zone stops re-arming.
TEST_F(ContactDamage, ThePerSecondZoneHitsAFighterStandingInsideEverySecond) {
    auto& zone = Trigger<DealDamageWhenTouchPerSecond>({0, 0}, owner.root);
    zone.m_ratioPhysicDamage = 1;
    zone.m_dealDamagePerSeconds = 1;
    GetWorld().RunFrames(2);
    MoveMonsterTo({0, 0});
    std::vector<double> hits;
    monster.damageable->m_OnTakeDamage.AddListener(
        [&](const DamageResult&) { hits.push_back(GetWorld().GetTime().Time()); });
    // The hits fall at about 0, 1, 2 and 3 seconds after the entry, so 3.5 seconds holds four and
    // stops well clear of a fifth.
    GetWorld().RunFor(3.5);
    ASSERT_EQ(hits.size(), 4u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.0, 0.05);
    // Four hits of the owner's physical 10; the magic ratio is left unset and adds nothing.
    EXPECT_FLOAT_EQ(Lost(), 40);
    zone.SetEnabled(false);
    // Disabling must drop the pending timer at once, before another frame runs.
    EXPECT_FALSE(zone.m_routineTimer);
    GetWorld().RunFor(3);
    EXPECT_EQ(hits.size(), 4u);
}

TEST_F(ContactDamage, APresetRequestIsDealtAsItIsAndNoneIsLogged) {
    auto& preset = Trigger<DealDamageWhenTouchUseDamageInfo>({0, 0}, owner.root);
    GetWorld().RunFrames(2);
    MoveMonsterTo({0, 0});
    GetWorld().RunFrames(3);
    EXPECT_TRUE(logs_.Contains(DealDamageWhenTouchUseDamageInfo::kDamageInfoNull));
    EXPECT_FLOAT_EQ(Lost(), 0);

    // With both kinds at 0 only the true damage of 7 can land, so a loss of 7 also shows that the
    // owner's own 10 and 6 are not added.
    DamageInfo info = DamageExtension::GenerateDamageInfo(owner.root, owner.attributes, 0, 0);
    info.trueDamage = 7;
    preset.SetDamageInfo(info);
    // The monster is still inside from the first entry, and setting the request does not hit by
    // itself, so it has to leave and enter again.
    MoveMonsterTo({30, 0});
    GetWorld().RunFrames(3);
    MoveMonsterTo({0, 0});
    GetWorld().RunFrames(3);
    EXPECT_FLOAT_EQ(Lost(), 7);
}

}  // namespace
