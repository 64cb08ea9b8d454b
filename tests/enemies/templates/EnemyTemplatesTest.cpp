// Every monster template builds with its root layout and every reference its nodes need, and fights:
// spawned from the game data against a hero, it finds it, moves, attacks and dies without a fault.
#include <gtest/gtest.h>

#include <string>

#include "battle/live/DamageExtension.h"
#include "battle/live/DamageableBase.h"
#include "battle/spawner/MonsterSpawner.h"
#include "enemies/dead/DeadBase.h"
#include "enemies/families/TimedAttack.h"
#include "enemies/nodes/TemplateReferences.h"
#include "enemies/templates/EnemyTemplates.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::Ref;
using thornvale::test::EnemiesTest;
using thornvale::test::TestHero;

// What is wrong with a template: its layout and its nodes' references, each naming the path, the
// node and the field.
std::vector<std::string> TemplateProblems(platform::World& world, const std::string& path) {
    std::vector<std::string> problems;
    platform::Template* t = world.GetResources().Load(path);
    if (!t) return {path + ": not registered"};
    GameObject& root = t->Prototype();
    auto* bundle = root.GetComponent<MonsterComponents>();
    if (!bundle) return {path + ": no MonsterComponents on the root"};
    auto require = [&](const char* what, bool set) {
        if (!set) problems.push_back(path + ": MonsterComponents." + what);
    };
    require("info", bundle->info.Get() == root.GetComponent<LiveInfo>());
    require("attributes", static_cast<bool>(bundle->attributes));
    require("bodyBound", static_cast<bool>(bundle->bodyBound));
    require("body", static_cast<bool>(bundle->body));
    require("damageable", static_cast<bool>(bundle->damageable));
    // The animator sits on the root, so its clip events reach the nodes.
    require("animator (on the root)", bundle->animator && &bundle->animator->GetGameObject() == &root);
    if (bundle->damageable) {
        auto* dead = dynamic_cast<DeadBase*>(bundle->damageable->m_dead.target.Get());
        if (!dead)
            problems.push_back(path + ": DamageableBase.m_dead leads to no dead state");
        else if (!dead->Machine() || !dead->Machine()->StateOf(*dead))
            problems.push_back(path + ": the dead state is in no state of the machine");
    }
    for (const std::string& missing : TemplateCheck::MissingReferences(root))
        problems.push_back(path + ": " + missing);
    return problems;
}

class EnemyTemplate : public EnemiesTest, public ::testing::WithParamInterface<std::string> {
protected:
    EnemyTemplate() { EnemyTemplates::Register(GetWorld()); }
};

TEST_P(EnemyTemplate, BuildsWithItsLayoutAndEveryReference) {
    EXPECT_EQ(TemplateProblems(GetWorld(), "Enemy/" + GetParam()), std::vector<std::string>{});
}

// Spawned at its level from the game data beside a hero, the monster fights for a while without a
// single error, then dies once and is gone.
TEST_P(EnemyTemplate, FightsAndDiesWithoutAFault) {
    auto* ground = GetWorld().CreateGameObject("Ground");
    ground->SetLayer(BattleLayers::Ground);
    ground->GetTransform().SetPosition({0, -1, 0});
    ground->AddComponent<platform::BoxCollider2D>()->SetSize({60, 2});
    TestHero hero = MakeHero({0.4f, 1});
    auto* spawner = GetWorld().CreateGameObject("Monster Spawner")->AddComponent<MonsterSpawner>();
    Ref<GameObject> monster = spawner->Spawn(2.0f, GetParam(), 1);
    ASSERT_TRUE(monster);
    int kills = 0;
    EventDispatcher::Instance().RegisterListener(EventID::Battle::OnLiveObjectKilled, [&] { ++kills; });
    GetWorld().RunFor(8);
    ASSERT_TRUE(monster);
    EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 0);
    for (const auto& entry : logs_.Entries())
        EXPECT_NE(entry.level, platform::LogLevel::Warning) << entry.text;
    EXPECT_GT(hero.Hits(), 0u) << "the monster never hit the hero";
    // Out of hit points: one kill, and the monster is gone a few seconds later.
    for (int i = 0; i < 3; ++i) {
        DamageExtension::DealDamage(hero.root, nullptr, 100000, 0, *monster);
        GetWorld().RunFrames(1);
    }
    EXPECT_EQ(kills, 1);
    GetWorld().RunFor(3);
    EXPECT_FALSE(monster);
    EXPECT_EQ(kills, 1);
}

INSTANTIATE_TEST_SUITE_P(EnemyTemplates, EnemyTemplate, ::testing::ValuesIn(EnemyTemplates::LinkTemplates()),
                         [](const auto& info) {
                             std::string name;
                             bool upper = true;
                             for (char c : info.param) {
                                 if (c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper
                                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                             : c;
                                 upper = false;
                             }
                             return name;
                         });

// The check itself: a template that leaves a reference empty is named with its node and field.
TEST_F(EnemiesTest, AMissingReferenceIsNamedWithItsTemplateNodeAndField) {
    GetWorld().GetResources().Register("Enemy/broken", [](GameObject& root) {
        root.AddComponent<MonsterComponents>();
        root.AddComponent<TimedMeleeAttack>()->m_enemyMask = 1;
    });
    const auto problems = TemplateProblems(GetWorld(), "Enemy/broken");
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Enemy/broken: TimedMeleeAttack.m_rectAttack"),
              problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Enemy/broken: TimedMeleeAttack.m_cComp.body"),
              problems.end());
}

}  // namespace
