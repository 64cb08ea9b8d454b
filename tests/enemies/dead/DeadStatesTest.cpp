// The dead states: one kill per death in a fixed order, destruction after the delay, a re-entry that
// does nothing, the skeleton's burst and the mushroom's blast.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/live/DamageExtension.h"
#include "battle/live/DamageableBase.h"
#include "enemies/dead/DeadBase.h"
#include "foundation/behaviours/EventStateNode.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::Ref;
using thornvale::test::EnemiesTest;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

// A monster whose machine lives until its receiver sends it to `dead`.
struct Dying {
    TestMonster monster;
    DamageableBase* damageable = nullptr;
    platform::StateMachine* machine = nullptr;
    EventStateNode* live = nullptr;
    DeadBase* dead = nullptr;
    platform::BoxCollider2D* hurtBox = nullptr;
    GameObject* look = nullptr;
};

// Make builds a monster around the dead node its rig adds and installs a listener; Kill then deals
// the deadly damage. The listener copies what it sees into the fields below, so a test can check
// afterwards how things stood at the moment of the kill.
class DeadStates : public EnemiesTest {
protected:
    using Rig = std::function<DeadBase*(TestMonster&)>;

    Dying Make(const Rig& rig) {
        Dying d;
        // The callback fills d by reference. d.monster gets its value only when MakeMonster
        // returns, so code in the callback must use m instead.
        d.monster = MakeMonster({}, [&](TestMonster& m) {
            d.machine = m.Add<platform::StateMachine>();
            d.live = m.Add<EventStateNode>();
            // The rig goes first because AddState and m_dead below both need the node it returns.
            d.dead = rig(m);
            d.damageable = m.Add<DamageableBase>();
            d.machine->AddState("Live", d.live);
            d.machine->AddState("Dead", d.dead);
            // The receiver is no state of its own. As an always-on node it can send the machine to
            // "Dead" from "Live", also a second time after the monster has been brought back.
            d.machine->AddAlwaysOnNode(*d.damageable);
            d.damageable->m_dead = d.dead;
            m.components->damageable = d.damageable;
            d.hurtBox = m.root->GetComponent<platform::BoxCollider2D>();
            d.look = GetWorld().CreateGameObject("Look", m.root);
            d.dead->m_listBehaviourToDisable = {Ref<platform::Component>(d.hurtBox),
                                                Ref<platform::Component>(m.tree)};
            d.dead->m_listObjectToDeactive = {d.look};
        });
        // The listener holds a copy of d, so it is registered after the callback has filled the
        // pointers. An earlier copy would keep them null and crash at the first kill.
        EventDispatcher::Instance().RegisterListener(
            EventID::Battle::OnLiveObjectKilled, [this, d](const std::any&) {
                ++kills;
                // By the time the kill is reported the lists have been done.
                disabledAtKill = !d.hurtBox->Enabled() && !d.look->ActiveSelf();
                // A test that wants this count must set hero before the kill; without one it stays
                // 0.
                heroHitsAtKill = hero ? hero->Hits() : 0;
            });
        Frames(1);
        return d;
    }
    // The damage of 1000 is meant to exceed any health these monsters have. The frame afterwards
    // lets the machine enter the dead state, so callers can check the result at once.
    void Kill(const Dying& d) {
        DamageExtension::DealDamage(nullptr, nullptr, 1000, 0, *d.monster.root);
        Frames(1);
    }

    int kills = 0;
    bool disabledAtKill = false;
    size_t heroHitsAtKill = 0;
    // Not owned: it points at a local of the running test, whose hits the listener reads.
    TestHero* hero = nullptr;
};

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest demands.
struct DeadKind {
    std::string name;
    std::function<DeadBase*(TestMonster&)> rig;
};

// Runs the shared promises of DeadBase against each variant, so an override that drops the kill,
// the lists or the delay shows up here.
class EveryDeadState : public DeadStates, public ::testing::WithParamInterface<DeadKind> {};

TEST_P(EveryDeadState, ReportsOneKillAfterItsListsAndRemovesTheMonsterTwoSecondsLater) {
    Dying d = Make(GetParam().rig);
    Kill(d);
    ASSERT_TRUE(d.machine->IsInState(*d.dead));
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(disabledAtKill);
    EXPECT_FALSE(d.monster.tree->Enabled());
    EXPECT_EQ(d.monster.info->Status(), LiveStatus::Killed);

    // Sent back to life and hit again, the receiver returns it to the dead state: nothing is
    // done again.
    d.hurtBox->SetEnabled(true);
    d.machine->RequestTransition(*d.live);
    Frames(1);
    DamageExtension::DealDamage(nullptr, nullptr, 1000, 0, *d.monster.root);
    Frames(1);
    EXPECT_TRUE(d.machine->IsInState(*d.dead));
    EXPECT_EQ(kills, 1);
    // The box was switched on by hand before the second hit. Had the lists been done again it
    // would be off.
    EXPECT_TRUE(d.hurtBox->Enabled());

    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> root = d.monster.root;
    // The frames since the death take about 0.05 s, so this check falls near 1.85 s, just before
    // the 2 s delay ends, and the next one near 2.15 s, just after it.
    GetWorld().RunFor(1.8);
    EXPECT_TRUE(root);
    GetWorld().RunFor(0.3);
    EXPECT_FALSE(root);
    EXPECT_EQ(kills, 1);
}

// The rigs leave the two lists alone, since Make fills them for whichever node comes back.
DeadBase* PlainDead(TestMonster& m) {
    return m.Add<DeadBase>();
}
DeadBase* AnimatedDead(TestMonster& m) {
    return m.Add<DeadWithAnimation>();
}
// Builds a skeleton of two parts with a separator on the same object, then links the chain the
// burst needs: the dead node points to the burst, and the burst to the separator.
DeadBase* BurstDead(TestMonster& m) {
    auto skeleton = std::make_shared<platform::SkeletonData>();
    skeleton->AddPart({"head", "head", {0, 0.5f}, 0, {0.5f, 0.5f}});
    skeleton->AddPart({"body", "body", {0, 0}, 0, {0.6f, 0.8f}});
    GameObject* look = m.root->GetWorld().CreateGameObject("Skeleton", m.root);
    look->AddComponent<platform::SkeletonAnimation>()->SetSkeleton(skeleton);
    auto* separator = look->AddComponent<platform::SkeletonRenderSeparator>();
    auto* burst = m.Add<ExplosionSkeletonParts>();
    burst->m_renderSeparator = separator;
    burst->m_explosionForce = 3;
    burst->m_upForce = 4;
    auto* dead = m.Add<DeadWithExplosionSkeletonPart>();
    dead->m_explosionSkeletonParts = burst;
    return dead;
}
DeadBase* MushroomDead(TestMonster& m) {
    auto* dead = m.Add<NamDocDead>();
    // The range is 4 wide around the monster, so it reaches from x = -2 to 2: a hero at 1.5 is
    // hit, one at 6 is not.
    dead->m_rangeExplosion = m.Rect("Blast Range", {0, 0}, {4, 2});
    dead->m_enemyLayer = 1u << BattleLayers::Character;
    GameObject* blast = m.root->GetWorld().CreateGameObject("Blast", m.root);
    // Starts inactive, so finding it active later proves that the dead state switched it on.
    blast->SetActive(false);
    dead->m_explosionEffect = blast;
    return dead;
}

INSTANTIATE_TEST_SUITE_P(DeadStates, EveryDeadState,
                         ::testing::Values(DeadKind{"DeadBase", PlainDead},
                                           DeadKind{"DeadWithAnimation", AnimatedDead},
                                           DeadKind{"DeadWithExplosionSkeletonPart", BurstDead},
                                           DeadKind{"NamDocDead", MushroomDead}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DeadStates, WithoutDestroyTheDeadMonsterStays) {
    Dying d = Make([](TestMonster& m) {
        auto* dead = m.Add<DeadWithAnimation>();
        dead->m_destroy = false;
        return dead;
    });
    Kill(d);
    Ref<GameObject> root = d.monster.root;
    // Well past the 2 s after which the other dead monsters are gone.
    GetWorld().RunFor(3);
    EXPECT_TRUE(root);
    EXPECT_EQ(d.monster.State(), "Dead");
    EXPECT_EQ(kills, 1);
}

TEST_F(DeadStates, TheBurstThrowsThePartsOutOfTheMonsterAndTheyOutliveIt) {
    Dying d = Make(BurstDead);
    Ref<GameObject> root = d.monster.root;
    Kill(d);
    auto* separator = d.monster.root->GetComponentInChildren<platform::SkeletonRenderSeparator>();
    ASSERT_TRUE(separator);
    auto parts = separator->PartRenderers();
    ASSERT_EQ(parts.size(), 2u);
    std::vector<Ref<GameObject>> pieces;
    for (auto* part : parts) {
        // A piece still parented to the monster would be destroyed with it.
        EXPECT_EQ(part->GetGameObject().Parent(), nullptr);
        auto* body = part->GetGameObject().GetComponent<platform::Rigidbody2D>();
        ASSERT_TRUE(body);
        EXPECT_GT(body->Velocity().y, 0);
        pieces.emplace_back(&part->GetGameObject());
    }
    GetWorld().RunFor(3);
    EXPECT_FALSE(root);
    for (auto& piece : pieces) EXPECT_TRUE(piece);
    // About 5.5 s after the death the pieces must be gone too, so they do not pile up in the
    // scene.
    GetWorld().RunFor(2.5);
    for (auto& piece : pieces) EXPECT_FALSE(piece);
}

TEST_F(DeadStates, TheMushroomBlastsBeforeTheKillAndLeavesItsBlastBehind) {
    TestHero target = MakeHero({1.5f, 0});
    TestHero away = MakeHero({6, 0});
    // Set before the kill so that the listener can tell whether the blast had already hit by then.
    hero = &target;
    Dying d = Make(MushroomDead);
    Kill(d);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(heroHitsAtKill, 1u);
    ASSERT_EQ(target.Hits(), 1u);
    EXPECT_EQ(away.Hits(), 0u);
    EXPECT_FLOAT_EQ(target.receiver->requests[0].info.physicDamage, 10);
    EXPECT_FLOAT_EQ(target.receiver->requests[0].info.magicDamage, 2);
    Ref<GameObject> blast = GetWorld().Find("Blast");
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->ActiveInHierarchy());
    EXPECT_EQ(blast->Parent(), nullptr);
    // By now the monster's 2 s are over. The blast must still exist, and its staying active must
    // not have hit the hero again.
    GetWorld().RunFor(2.5);
    EXPECT_TRUE(blast);
    EXPECT_EQ(target.Hits(), 1u);
}

}  // namespace
