// Projectiles: the flight, the fade, the limits of their life and what a contact does.
#include <gtest/gtest.h>

#include <string>

#include "battle/bullet/NormalBullet.h"
#include "battle/live/DamageExtension.h"
#include "foundation/events/EventID.h"
#include "platform/audio/SoundManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/battle/BattleTest.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;
using thornvale::test::BattleTest;
using thornvale::test::TestFighter;

class Bullets : public BattleTest {
protected:
    Bullets() {
        shooter = MakeFighter({"shooter",
                               LiveObjectType::Character,
                               {{"p_dmg", 10}, {"hp", 100}, {"life_steal", 0.5f}, {"more_dmg_to_monster", 1}},
                               {-20, 0},
                               BattleLayers::Character});
        shooter.attributes->remainingHP = 50;
        monster = MakeFighter({"monster", LiveObjectType::Monster, {{"hp", 1000}}, {5, 0}});
    }
    NormalBullet& NewBullet() {
        GetWorld().BeginConstruction();
        GameObject* go = GetWorld().CreateGameObject("bullet");
        go->SetLayer(BattleLayers::CharacterAttack);
        auto* body = go->AddComponent<platform::Rigidbody2D>();
        body->SetBodyType(platform::RigidbodyType2D::Kinematic);
        auto* trigger = go->AddComponent<platform::CircleCollider2D>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.1f);
        auto* sprite = go->AddComponent<platform::SpriteRenderer>();
        auto* spark = GetWorld().CreateGameObject("spark", go)->AddComponent<platform::ParticleSystem>();
        spark->main.playOnAwake = false;
        spark->main.loop = false;
        spark->main.duration = 0.4f;
        auto* bullet = go->AddComponent<NormalBullet>();
        bullet->m_renderer = sprite;
        bullet->m_body = body;
        bullet->m_effectOnTouch = spark;
        bullet->m_sfx = "hit";
        GetWorld().EndConstruction();
        return *bullet;
    }
    DamageInfo Request() {
        DamageInfo info = DamageExtension::GenerateDamageInfo(shooter.root, shooter.attributes);
        info.notCrit = true;
        return info;
    }
    float Lost() const { return 1000 - monster.attributes->remainingHP; }

    TestFighter shooter, monster;
};

struct LifetimeCase {
    const char* name;
    float fadeAfter, liveDuration, destroyAfterShoot;
    double lastSeen, goneBy;
};

class BulletLifetime : public Bullets, public ::testing::WithParamInterface<LifetimeCase> {};

// Shot into the open: visible until the fade, faded and gone at the live duration, and never alive
// past the limit after the shot.
TEST_P(BulletLifetime, IsGoneByItsEnd) {
    const LifetimeCase& c = GetParam();
    NormalBullet& bullet = NewBullet();
    bullet.m_fadeAfter = c.fadeAfter;
    bullet.m_liveDuration = c.liveDuration;
    bullet.m_destroyAfterShoot = c.destroyAfterShoot;
    Ref<GameObject> go = &bullet.GetGameObject();
    Ref<platform::SpriteRenderer> sprite = bullet.m_renderer;
    bullet.Shoot(Request(), {0, 10, 0}, {0, 1, 0});
    GetWorld().RunFor(std::min(c.fadeAfter, static_cast<float>(c.lastSeen)) - 0.05);
    ASSERT_TRUE(go);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    GetWorld().RunFor(c.lastSeen - GetWorld().GetTime().Time());
    EXPECT_TRUE(go);
    GetWorld().RunFor(c.goneBy - GetWorld().GetTime().Time());
    EXPECT_FALSE(go);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, BulletLifetime,
                         ::testing::Values(LifetimeCase{"FadesOutByThreeSeconds", 2.5f, 3, 7, 2.95, 3.05},
                                           LifetimeCase{"NeverBeyondSevenSeconds", 10, 20, 7, 6.95, 7.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bullets, FliesAlongTheDirectionAtItsSpeedFacingIt) {
    NormalBullet& bullet = NewBullet();
    bullet.Shoot(Request(), {0, 10, 0}, {0, 3, 0});
    EXPECT_EQ(bullet.GetTransform().Position(), (Vec3{0, 10, 0}));
    EXPECT_NEAR(bullet.GetTransform().Right().y, 1, 1e-5);
    GetWorld().RunFor(1);
    EXPECT_NEAR(bullet.GetTransform().Position().y, 15, 0.1);
}

// With no direction to go by, the bullet keeps its facing and flies along it.
TEST_F(Bullets, AZeroDirectionKeepsTheFacing) {
    NormalBullet& bullet = NewBullet();
    bullet.GetTransform().SetRight({-1, 0, 0});
    bullet.Shoot(Request(), {0, 10, 0}, {0, 0, 0});
    EXPECT_NEAR(bullet.GetTransform().Right().x, -1, 1e-5);
    EXPECT_NEAR(bullet.m_body->Velocity().x, -5, 1e-4);
    EXPECT_NEAR(bullet.m_body->Velocity().y, 0, 1e-4);
}

// The shooter is gone when the bullet lands: the hit still follows the formula with the shooter's
// stats as they were (double damage against monsters), and nobody is healed.
TEST_F(Bullets, ABulletThatOutlivesItsShooterStillLands) {
    auto& posts = Listen(EventID::Battle::OnCharacterHpChanged);
    NormalBullet& bullet = NewBullet();
    bullet.Shoot(Request(), {0, 0, 0}, {1, 0, 0});
    Ref<GameObject> gone = shooter.root;
    GetWorld().Destroy(*shooter.root);
    GetWorld().RunFor(1.2);
    ASSERT_FALSE(gone);
    EXPECT_FLOAT_EQ(Lost(), 20);
    EXPECT_TRUE(posts.calls.empty());
}

// The same shot with the shooter there heals it by half the damage.
TEST_F(Bullets, AShooterStillThereStealsLife) {
    NormalBullet& bullet = NewBullet();
    bullet.Shoot(Request(), {0, 0, 0}, {1, 0, 0});
    GetWorld().RunFor(1.2);
    EXPECT_FLOAT_EQ(Lost(), 20);
    EXPECT_FLOAT_EQ(shooter.attributes->remainingHP, 60);
}

// On contact: the request is dealt, the effect is left behind playing and goes after its duration,
// the sound plays and the bullet goes; a second fighter in the same place is not hit by it.
TEST_F(Bullets, AContactDealsPlaysAndDestroysTheBulletOnce) {
    auto second = MakeFighter({"second", LiveObjectType::Monster, {{"hp", 1000}}, {5, 0}});
    NormalBullet& bullet = NewBullet();
    Ref<GameObject> go = &bullet.GetGameObject();
    Ref<platform::ParticleSystem> spark = bullet.m_effectOnTouch;
    bullet.Shoot(Request(), {4.8f, 0, 0}, {1, 0, 0});
    GetWorld().RunFrames(3);
    EXPECT_FALSE(go);
    EXPECT_FLOAT_EQ(Lost() + (1000 - second.attributes->remainingHP), 20);
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(spark->IsAlive());
    EXPECT_GE(platform::SoundManager::Instance().PlayingCount(), 1);
    GetWorld().RunFor(0.45);
    EXPECT_FALSE(spark);
}

TEST_F(Bullets, ABulletToldToFlyOnHitsEveryFighterOnItsWay) {
    auto second = MakeFighter({"second", LiveObjectType::Monster, {{"hp", 1000}}, {8, 0}});
    NormalBullet& bullet = NewBullet();
    bullet.m_destroyOnTouchEnemy = false;
    Ref<GameObject> go = &bullet.GetGameObject();
    bullet.Shoot(Request(), {0, 0, 0}, {1, 0, 0});
    GetWorld().RunFor(2);
    EXPECT_TRUE(go);
    EXPECT_FLOAT_EQ(Lost(), 20);
    EXPECT_FLOAT_EQ(second.attributes->remainingHP, 980);
}

TEST_F(Bullets, ABulletWithoutARequestOnlyLogs) {
    NormalBullet& bullet = NewBullet();
    bullet.GetTransform().SetPosition({5, 0, 0});
    GetWorld().RunFrames(3);
    EXPECT_TRUE(logs_.Contains("Chưa set damage info cho bullet: bullet"));
    EXPECT_FLOAT_EQ(Lost(), 0);
}

}  // namespace
