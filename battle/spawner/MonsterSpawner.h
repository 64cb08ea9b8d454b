#pragma once
// The scene's monster spawner (one per scene: a second one logs and destroys its object). It creates a
// monster from its enemy id and level: the enemy's row, the template "Enemy/<link_template>", a height
// by move type, the level as a "level" BaseMultiply node of level - 1 on hit points, damages and
// defences (level 3: three times the table's values), a grow-in from scale 0 and a spawn effect. The
// stage manager spawns whole enemy entries through it, bosses and nests their children.

#include <optional>
#include <string>
#include <vector>

#include "battle/spawner/SpawnOption.h"
#include "battle/wave/EnemyData.h"
#include "foundation/utility/FloatRange.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"

class MonsterSpawner : public platform::Component {
public:
    static constexpr const char* kDuplicate = "Chỉ có một Monster Spawner tồn tại ---> Xóa";
    static constexpr const char* kNoTemplate = "Không có template: ";
    // Seconds a spawn effect stays.
    static constexpr float kEffectLifetime = 1;

    struct MoveTypeEffectPair {
        MoveType moveType = MoveType::Ground;
        platform::Template* effectSpawn = nullptr;
    };

    FloatRange m_rangeHeightForFly{4, 6};
    FloatRange m_rangeHeightForIdleAir{2.5f, 4};
    float m_heightForFall = 14;
    // Monsters of one entry per second.
    float m_spawnSpeed = 2;
    // The spawn effect per move type; the first pair serves every move type without one.
    std::vector<MoveTypeEffectPair> m_listEffectSpawn;

    // The scene's spawner, or none.
    static MonsterSpawner* Instance();

    // Spawns the entry's monsters one after the other at m_spawnSpeed, all at the same x between the
    // doors (posX 0 at the left one, 1 at the right one). The routine runs on the spawner.
    platform::RoutineHandle SpawnFromEnemyData(float doorLeftPosX, float doorRightPosX,
                                               const Adventure::EnemyData& entry);
    // One monster at x, at the height of its move type. No option: the default one.
    platform::GameObject* Spawn(float posX, const std::string& enemyID, float level,
                                std::optional<SpawnOption> option = std::nullopt);
    // One monster exactly at the position (summoned or laid children).
    platform::GameObject* Spawn(platform::Vec3 position, const std::string& enemyID, float level,
                                std::optional<SpawnOption> option = std::nullopt);

    // The height a monster of that move type and body height spawns at.
    float SpawnHeight(MoveType moveType, float bodyHeight) const;
    // A copy of the move type's effect at the position, gone after kEffectLifetime; none without any
    // effect.
    platform::GameObject* SpawnEffect(MoveType moveType, platform::Vec3 position);

    void Awake() override;

private:
    platform::Routine SpawnEntry(float x, Adventure::EnemyData entry);
    platform::GameObject* Create(const Enemy::EnemyData& enemy, platform::Template& monster,
                                 platform::Vec3 position, float level, const SpawnOption& option);
    platform::Template& LoadTemplate(const Enemy::EnemyData& enemy);
};
