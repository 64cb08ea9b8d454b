#pragma once
// Enemy::EnemyData is one row of the game data's enemy table: the monster's kind, how it moves, its
// stats at level 1 and its template under "Enemy/". Adventure::EnemyData is one enemy entry of a
// turn: which enemy, how many, at which level, where between the stage's doors, at which scale,
// together with that enemy's row.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/live/LiveAttributes.h"
#include "battle/live/LiveObjectType.h"
#include "battle/wave/MoveType.h"

namespace Enemy {

struct EnemyData {
    static constexpr const char* kNoEnemy = "Không có enemy: ";

    std::string id;
    MoveType moveType = MoveType::Ground;
    LiveObjectType monsterType = LiveObjectType::Monster;
    AttributeDictionary attributes;
    std::string linkTemplate;

    // The row of that id, none when the table has no such row. A type, move type or attribute text
    // that does not parse throws std::runtime_error naming the text and the id.
    static std::optional<EnemyData> GetEnemyData(const std::string& id);
    // The same, failing with kNoEnemy and the id when there is no row.
    static EnemyData GetEnemyDataOrThrow(const std::string& id);
};

}  // namespace Enemy

namespace Adventure {

struct EnemyData {
    std::string id;
    int amount = 0;
    float level = 0;
    // 0 at the stage's left door, 1 at its right door.
    float posX = 0;
    MoveType moveType = MoveType::Ground;
    LiveObjectType monsterType = LiveObjectType::Monster;
    AttributeDictionary attributes;
    std::string linkTemplate;
    // The monsters' final scale.
    std::optional<float> scale = 1.0f;
};

}  // namespace Adventure
