// The monster spawner over the packaged game data, with the stand-in monster as every template.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/sandbox/TestMonster.h"
#include "battle/spawner/MonsterSpawner.h"
#include "battle/wave/AdventureBattleDI.h"
#include "platform/core/World.h"
#include "tests/battle/BattleTest.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;
using thornvale::test::BattleTest;

// GoogleTest builds a new fixture for each test, so a test may change the effect list or destroy
// the spawner without upsetting the next one. The templates registered here are the ones the tests
// can spawn; "soi dau dan" is left out on purpose for the failure test at the end.
class MonsterSpawning : public BattleTest {
protected:
    MonsterSpawning() {
        // Every monster of these tests is 2 high.
        for (const char* link : {"zombie", "soi", "hoa an thit", "qua", "ghost", "skull"})
            TestMonster::Register(GetWorld(), link, {1, 2});
        spawner = GetWorld().CreateGameObject("Monster Spawner")->AddComponent<MonsterSpawner>();
        // The two ranges share no height with each other or with the ground height of 1, so a
        // monster placed by the wrong rule falls outside the limits that MonsterSpawnHeight
        // checks.
        spawner->m_rangeHeightForFly = {4, 6};
        spawner->m_rangeHeightForIdleAir = {2, 3};
    }
    int Monsters() const { return static_cast<int>(world_->FindObjectsOfType<MonsterComponents>().size()); }
    // posX is a share of the way from the first door to the second, not a world coordinate. Level
    // 1 leaves the table's stats as they are.
    Adventure::EnemyData Entry(const std::string& id, int amount, float posX) {
        Adventure::EnemyData entry;
        entry.id = id;
        entry.amount = amount;
        entry.level = 1;
        entry.posX = posX;
        return entry;
    }
    // The builder adds nothing, so the effect is a bare object. Named finds it by the last part of
    // its path: "Effect/ground" is counted as "ground".
    platform::Template* Effect(const std::string& path) {
        GetWorld().GetResources().Register(path, [](GameObject&) {});
        return GetWorld().GetResources().Load(path);
    }
    // Only root objects of the active scene are looked at, so an effect placed under a parent
    // would not be counted. Each comparison adds 0 or 1.
    static int Named(platform::World& w, const std::string& name) {
        int n = 0;
        for (GameObject* root : w.Scenes().ActiveScene()->RootObjects()) n += root->Name() == name;
        return n;
    }

    MonsterSpawner* spawner = nullptr;
};

// The doors are at 10 and 30, so a share of 0.25 gives 10 + 0.25 * 20 = 15.
TEST_F(MonsterSpawning, AnEntrySpawnsAtItsShareOfTheWayBetweenTheDoors) {
    spawner->SpawnFromEnemyData(10, 30, Entry("zombie", 1, 0.25f));
    auto monsters = GetWorld().FindObjectsOfType<MonsterComponents>();
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_FLOAT_EQ(monsters[0]->GetTransform().Position().x, 15);
}

// Three monsters at 0, 0.5 and 1.0 s; an entry of none spawns nothing.
TEST_F(MonsterSpawning, TheMonstersOfAnEntryComeHalfASecondApart) {
    const double start = GetWorld().GetTime().Time();
    spawner->SpawnFromEnemyData(0, 10, Entry("zombie", 3, 0.5f));
    spawner->SpawnFromEnemyData(0, 10, Entry("zombie", 0, 0.5f));
    std::vector<double> times;
    int seen = 0;
    // Two seconds leave a full second after the last expected monster, so a fourth one, from
    // either entry, would show up in the count.
    while (GetWorld().GetTime().Time() - start < 2) {
        // Counting comes before the frame is run, so the monster spawned inside the call itself is
        // recorded at time 0. The inner loop adds one time for each new monster, even when several
        // appear in one frame.
        for (int n = Monsters(); seen < n; ++seen) times.push_back(GetWorld().GetTime().Time() - start);
        GetWorld().RunFrames(1);
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0, 1e-9);
    // Later monsters can only be noticed on a frame boundary, hence the tolerance of one frame;
    // the first needs none.
    EXPECT_NEAR(times[1], 0.5, 1.0 / 60);
    EXPECT_NEAR(times[2], 1.0, 1.0 / 60);
}

// Difficulty 1 turns the zombie of level 2 into one of level 3: three times its table's hit points,
// damages and defences; its other stats as in the table.
TEST_F(MonsterSpawning, TheLevelMultipliesHitPointsDamagesAndDefences) {
    // The third argument is the difficulty. Level 2 times 1.5 gives 3, so the table's 60 hit
    // points become the 180 expected below, while move_speed and crit_damage must come through
    // unmultiplied.
    auto stages = AdventureBattleDI::GetListStage(0, 5, 1);
    const Adventure::EnemyData& entry = stages.at(0).GetTurnData(1).GetEnemy(0);
    ASSERT_EQ(entry.id, "zombie");
    GameObject* zombie = spawner->Spawn(0.0f, entry.id, entry.level);
    auto* c = zombie->GetComponent<MonsterComponents>();
    LiveAttributeValues v = c->attributes->Values();
    EXPECT_FLOAT_EQ(v.totalHP, 180);
    // Remaining hit points have to follow the raised total; otherwise the monster would start out
    // wounded.
    EXPECT_FLOAT_EQ(v.remainingHP, 180);
    EXPECT_FLOAT_EQ(v.physic_damage, 24);
    EXPECT_FLOAT_EQ(v.magic_damage, 0);
    EXPECT_FLOAT_EQ(v.physic_def, 1.5f);
    EXPECT_FLOAT_EQ(v.magic_def, 1.5f);
    EXPECT_FLOAT_EQ(v.move_speed, 1.5f);
    EXPECT_FLOAT_EQ(v.crit_damage, 0.5f);
    // The level must stay visible on the attribute as a node of its own name, which a plain
    // multiplied number would not show.
    EXPECT_TRUE(c->attributes->physic_def.HasNode("level"));
    EXPECT_EQ(c->info->id, "zombie");
    EXPECT_FLOAT_EQ(c->info->m_level, 3);
    EXPECT_EQ(c->info->type, LiveObjectType::Monster);
    EXPECT_FALSE(c->info->m_spawnByParent);
}

TEST_F(MonsterSpawning, LevelOneKeepsTheTableStats) {
    GameObject* soi = spawner->Spawn(0.0f, "soi", 1);
    LiveAttributeValues v = soi->GetComponent<MonsterComponents>()->attributes->Values();
    // Expected values are read from the same table the spawner uses, so changing the game data
    // doesn't break this test. A stat missing from the row makes at() throw.
    const auto table = Enemy::EnemyData::GetEnemyDataOrThrow("soi").attributes;
    EXPECT_FLOAT_EQ(v.physic_damage, table.at("p_dmg"));
    EXPECT_FLOAT_EQ(v.magic_damage, table.at("m_dmg"));
    EXPECT_FLOAT_EQ(v.totalHP, table.at("hp"));
    EXPECT_FLOAT_EQ(v.remainingHP, table.at("hp"));
    EXPECT_FLOAT_EQ(v.physic_def, table.at("p_def"));
    EXPECT_FLOAT_EQ(v.magic_def, table.at("m_def"));
    EXPECT_FLOAT_EQ(v.atk_speed, table.at("atk_speed"));
    EXPECT_FLOAT_EQ(v.move_speed, table.at("move_speed"));
}

// Limits are inclusive, and equal ones demand an exact height. The fixture sets no fall height, so
// the 14 of "skull" is the spawner's own result.
struct Height {
    const char* id;
    MoveType moveType;
    float min, max;
};

class MonsterSpawnHeight : public MonsterSpawning, public ::testing::WithParamInterface<Height> {};

// Monsters 2 high: on the ground and standing still at half their height, flying within their range,
// falling from the fall height.
TEST_P(MonsterSpawnHeight, FollowsTheMoveType) {
    const Height& h = GetParam();
    // Checks the data first: if an enemy's move type were changed there, the heights below would
    // be testing the wrong rule.
    ASSERT_EQ(Enemy::EnemyData::GetEnemyDataOrThrow(h.id).moveType, h.moveType);
    // A height inside a range can differ from one spawn to the next, so a single spawn could pass
    // by luck.
    for (int i = 0; i < 20; ++i) {
        float y = spawner->Spawn(3.0f, h.id, 1)->GetTransform().Position().y;
        EXPECT_GE(y, h.min);
        EXPECT_LE(y, h.max);
    }
}

INSTANTIATE_TEST_SUITE_P(MoveTypes, MonsterSpawnHeight,
                         ::testing::Values(Height{"zombie", MoveType::Ground, 1, 1},
                                           Height{"hoa an thit", MoveType::Idle, 1, 1},
                                           Height{"qua", MoveType::Fly, 4, 6},
                                           Height{"ghost", MoveType::IdleAir, 2, 3},
                                           Height{"skull", MoveType::Fall, 14, 14}),
                         [](const auto& info) {
                             // GoogleTest refuses spaces in parameter names, so "hoa an thit"
                             // becomes "hoaanthit". The shortened names must still differ from one
                             // another.
                             std::string name;
                             for (const char* p = info.param.id; *p; ++p)
                                 if (*p != ' ') name += *p;
                             return name;
                         });

TEST_F(MonsterSpawning, AChildSpawnsExactlyWhereItsParentPutsIt) {
    SpawnOption option;
    option.spawnByParrent = true;
    // The Vec3 overload takes the height as given: a ground monster would otherwise stand at 1,
    // not 7. Levels may be fractional, and 1.5 * 60 gives the 90 hit points below.
    GameObject* child = spawner->Spawn(Vec3{2, 7, 0}, "zombie", 1.5f, option);
    EXPECT_EQ(child->GetTransform().Position(), (Vec3{2, 7, 0}));
    auto* c = child->GetComponent<MonsterComponents>();
    EXPECT_TRUE(c->info->m_spawnByParent);
    EXPECT_FLOAT_EQ(c->attributes->totalHP.Value(), 90);
}

// The effect of the move type, else the list's first; none when the option says so.
TEST_F(MonsterSpawning, TheSpawnEffectFallsBackToTheFirstOfTheList) {
    spawner->m_listEffectSpawn = {{MoveType::Ground, Effect("Effect/ground")},
                                  {MoveType::Fly, Effect("Effect/fly")}};
    spawner->Spawn(0.0f, "zombie", 1);
    spawner->Spawn(0.0f, "qua", 1);
    // "skull" is of type Fall, which the list lacks, so it takes the first entry. That makes two
    // "ground" effects, one of them from "zombie", and one "fly".
    spawner->Spawn(0.0f, "skull", 1);
    SpawnOption quiet;
    quiet.effectSpawn = false;
    spawner->Spawn(0.0f, "qua", 1, quiet);
    EXPECT_EQ(Named(GetWorld(), "ground"), 2);
    EXPECT_EQ(Named(GetWorld(), "fly"), 1);
    // The effects must clear themselves away; nothing here destroys them.
    GetWorld().RunFor(1.05);
    EXPECT_EQ(Named(GetWorld(), "ground") + Named(GetWorld(), "fly"), 0);
    spawner->m_listEffectSpawn.clear();
    // With an empty list there is no first entry to fall back to, and the result is null instead
    // of an error.
    EXPECT_EQ(spawner->SpawnEffect(MoveType::Ground, {}), nullptr);
}

// The monster grows from nothing to its scale; its body comes into the physics once it has a size,
// and no position of its hierarchy ever reads NaN.
TEST_F(MonsterSpawning, AMonsterGrowsInFromNothing) {
    SpawnOption option;
    option.scale = 1.5f;
    option.scaleDuration = 1;
    GameObject* zombie = spawner->Spawn(0.0f, "zombie", 1, option);
    auto* box = zombie->GetComponent<platform::BoxCollider2D>();
    auto* bound = zombie->GetComponent<MonsterComponents>()->bodyBound.Get();
    EXPECT_EQ(zombie->GetTransform().LocalScale(), Vec3::Zero());
    auto finite = [](Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    GetWorld().RunFrames(1);
    // After one frame the scale is still too small for a shape, so the collider must not have made
    // any fixture yet.
    EXPECT_TRUE(box->Fixtures().empty());
    // Seventy frames of 1/60 s are about 1.17 s, enough to pass the growth time of 1 s. Positions
    // are checked on every frame because a parent scale of zero can turn a conversion to local
    // space into a division by zero.
    for (int i = 0; i < 70; ++i) {
        GetWorld().RunFrames(1);
        ASSERT_TRUE(finite(zombie->GetTransform().Position())) << "frame " << i;
        ASSERT_TRUE(finite(bound->Position())) << "frame " << i;
    }
    EXPECT_EQ(zombie->GetTransform().LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_FALSE(box->Fixtures().empty());
    // The template's height of 2 times the scale of 1.5 gives 3.
    EXPECT_NEAR(box->Bounds().height, 3, 0.05);  // Box2D keeps a thin skin around polygons
}

TEST_F(MonsterSpawning, OneSpawnerPerScene) {
    auto* second = GetWorld().CreateGameObject("Second Spawner")->AddComponent<MonsterSpawner>();
    // The reference is taken before the frame runs, because the duplicate is destroyed in it and
    // the plain pointer must not be used afterwards.
    Ref<GameObject> secondObject = &second->GetGameObject();
    GetWorld().RunFrames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_TRUE(logs_.Contains(MonsterSpawner::kDuplicate));
    EXPECT_EQ(MonsterSpawner::Instance(), spawner);
    // Once its owner is gone, Instance() must read null and not keep the old pointer. The
    // fixture's own pointer is dead from here on.
    GetWorld().Destroy(spawner->GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_EQ(MonsterSpawner::Instance(), nullptr);
}

TEST_F(MonsterSpawning, AnEnemyWithoutATemplateOrARowFailsNamingIt) {
    try {
        // This enemy has a row in the data but no registered template, while "nobody" below has no
        // row at all; the two cases must give different messages.
        spawner->Spawn(0.0f, "soi dau dan", 1);
        ADD_FAILURE() << "spawned without a template";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string(MonsterSpawner::kNoTemplate) + "Enemy/soi dau dan (id: soi dau dan)");
    }
    try {
        spawner->Spawn(0.0f, "nobody", 1);
        ADD_FAILURE() << "spawned an unknown enemy";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), std::string(Enemy::EnemyData::kNoEnemy) + "nobody");
    }
    // Both failures must leave no half-built monster in the world.
    EXPECT_EQ(Monsters(), 0);
}

}  // namespace
