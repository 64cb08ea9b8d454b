/*
 * Creates monsters from table data, either singly or as a timed series. SpawnFromEnemyData starts
 * the SpawnEntry routine, which calls the public Spawn for each monster; both Spawn overloads load
 * the enemy's row and template and end in Create. Create copies the template, fills in identity
 * and stats, applies the level and starts the grow-in and effect. Bad data, such as a missing
 * template or component, throws instead of returning null.
 */
#include "battle/spawner/MonsterSpawner.h"

#include <memory>
#include <stdexcept>

#include "battle/live/LiveComponents.h"
#include "foundation/floatnodes/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

using platform::GameObject;
using platform::Vec3;
using Single = platform::SingleInstance<MonsterSpawner>;

MonsterSpawner* MonsterSpawner::Instance() {
    return Single::Get();
}

void MonsterSpawner::Awake() {
    // The spawner belongs to its scene; the next scene's own spawner takes the slot once this one is gone.
    Single::Claim(*this, kDuplicate, false);
}

platform::RoutineHandle MonsterSpawner::SpawnFromEnemyData(float doorLeftPosX, float doorRightPosX,
                                                           const Adventure::EnemyData& entry) {
    // Linear between the doors: with doors at -10 and 10, a posX of 0.25 gives x = -5.
    const float x = doorLeftPosX + (doorRightPosX - doorLeftPosX) * entry.posX;
    return StartRoutine(SpawnEntry(x, entry));
}

// The entry is taken by value because the routine goes on after the caller has returned; a
// reference could dangle after the first wait.
platform::Routine MonsterSpawner::SpawnEntry(float x, Adventure::EnemyData entry) {
    for (int i = 0; i < entry.amount; ++i) {
        std::optional<SpawnOption> option;
        if (entry.scale) {
            option = SpawnOption::CreateDefault();
            option->scale = *entry.scale;
        }
        Spawn(x, entry.id, entry.level, option);
        // A speed of 2 waits half a second between monsters. A speed of 0 or less waits zero
        // seconds instead of dividing by it.
        co_await platform::Seconds(m_spawnSpeed > 0 ? 1.0f / m_spawnSpeed : 0.0f);
    }
}

float MonsterSpawner::SpawnHeight(MoveType moveType, float bodyHeight) const {
    switch (moveType) {
        case MoveType::Ground:
        case MoveType::Idle:
            // Half the body height puts the feet at y = 0 when the bound is centred on the root.
            // This height does not look for the ground.
            return bodyHeight * 0.5f;
        case MoveType::Fly:
            return m_rangeHeightForFly.Random();
        case MoveType::IdleAir:
            return m_rangeHeightForIdleAir.Random();
        case MoveType::Fall:
            return m_heightForFall;
    }
    // A value without a case is logged and spawns at height 0 instead of stopping the wave.
    platform::Log::Error(
        "<color=red>Chưa code move type: " + std::to_string(static_cast<int>(moveType)) + "</color>",
        GetGameObject().Name());
    return 0;
}

platform::Template& MonsterSpawner::LoadTemplate(const Enemy::EnemyData& enemy) {
    const std::string path = "Enemy/" + enemy.linkTemplate;
    platform::Template* monster = GetWorld().GetResources().Load(path);
    if (!monster) throw std::runtime_error(kNoTemplate + path + " (id: " + enemy.id + ")");
    return *monster;
}

GameObject* MonsterSpawner::Spawn(float posX, const std::string& enemyID, float level,
                                  std::optional<SpawnOption> option) {
    const Enemy::EnemyData enemy = Enemy::EnemyData::GetEnemyDataOrThrow(enemyID);
    platform::Template& monster = LoadTemplate(enemy);
    // The bound is read from the template's prototype because the height must be known before a
    // copy exists.
    LiveComponents* prototype = monster.PrototypeComponent<LiveComponents>();
    platform::RectTransform* bound = prototype ? prototype->bodyBound.Get() : nullptr;
    if (!bound)
        throw std::runtime_error("the template " + monster.Path() + " has no LiveComponents.bodyBound");
    const float y = SpawnHeight(enemy.moveType, bound->Size().y);
    return Create(enemy, monster, {posX, y, 0}, level, option.value_or(SpawnOption::CreateDefault()));
}

GameObject* MonsterSpawner::Spawn(Vec3 position, const std::string& enemyID, float level,
                                  std::optional<SpawnOption> option) {
    // The position is given, so this overload does not need the prototype's body bound.
    const Enemy::EnemyData enemy = Enemy::EnemyData::GetEnemyDataOrThrow(enemyID);
    return Create(enemy, LoadTemplate(enemy), position, level, option.value_or(SpawnOption::CreateDefault()));
}

GameObject* MonsterSpawner::Create(const Enemy::EnemyData& enemy, platform::Template& monster, Vec3 position,
                                   float level, const SpawnOption& option) {
    GameObject* copy = GetWorld().GetResources().Instantiate(monster, position, platform::Quat::Identity());
    if (!copy) throw std::runtime_error("the template " + monster.Path() + " could not be built");
    auto* components = copy->GetComponent<MonsterComponents>();
    LiveInfo* info = components ? components->info.Get() : nullptr;
    LiveAttributes* attributes = components ? components->attributes.Get() : nullptr;
    if (!info || !attributes) {
        // The copy is already in the world, so it is removed before the throw; otherwise a monster
        // without stats would remain.
        GetWorld().Destroy(*copy);
        throw std::runtime_error("the template " + monster.Path() +
                                 " has no MonsterComponents with its LiveInfo and LiveAttributes");
    }

    info->m_level = level;
    info->id = enemy.id;
    info->type = enemy.monsterType;
    info->m_spawnByParent = option.spawnByParrent;

    attributes->ImportFrom(enemy.attributes, true);
    // All five stats share this one node. At level 1 its value is 0, which leaves the table's
    // values unchanged.
    auto levelNode =
        std::make_shared<FloatNodes::Node>("level", FloatNodes::NodeType::BaseMultiply, level - 1);
    attributes->totalHP.AddNode(levelNode);
    attributes->totalHP.UpdateValue();
    // Taken after UpdateValue so the monster starts with full leveled hit points: 100 in the table
    // at level 3 gives 300, not 100.
    attributes->remainingHP = attributes->totalHP.Value();
    for (FloatNodes::FloatNode* stat : {&attributes->physic_damage, &attributes->magic_damage,
                                        &attributes->physic_def, &attributes->magic_def}) {
        stat->AddNode(levelNode);
        stat->UpdateValue();
    }

    copy->GetTransform().SetLocalScale(Vec3::Zero());
    platform::Tweens::Scale(copy->GetTransform(), option.scale, option.scaleDuration);
    if (option.effectSpawn) SpawnEffect(enemy.moveType, position);
    return copy;
}

GameObject* MonsterSpawner::SpawnEffect(MoveType moveType, Vec3 position) {
    if (m_listEffectSpawn.empty()) return nullptr;
    // The first pair is the fallback, so the order of the list matters; the first pair with the
    // right move type replaces it.
    platform::Template* effect = m_listEffectSpawn.front().effectSpawn;
    for (const auto& pair : m_listEffectSpawn)
        if (pair.moveType == moveType) {
            effect = pair.effectSpawn;
            break;
        }
    // A matching pair with an empty effect plays nothing; it does not fall back to the first pair.
    if (!effect) return nullptr;
    GameObject* copy = GetWorld().GetResources().Instantiate(*effect, position, platform::Quat::Identity());
    if (copy) GetWorld().Destroy(*copy, kEffectLifetime);
    return copy;
}
