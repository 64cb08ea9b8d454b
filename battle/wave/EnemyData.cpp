/*
 * Turns one row of the enemy table into an EnemyData, with the id bound as a query parameter. A
 * lookup without a row yields nullopt, which GetEnemyDataOrThrow turns into an error, while a row
 * with unreadable text throws from either call.
 */
#include "battle/wave/EnemyData.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "storage/datasystem/GameData.h"

namespace Enemy {

namespace {

AttributeDictionary ParseAttributes(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the single check below also catches broken JSON.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) throw std::runtime_error("attributes is not a JSON object: " + text);
    AttributeDictionary attributes;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_number())
            throw std::runtime_error("the attribute '" + it.key() + "' is not a number");
        attributes[it.key()] = it.value().get<float>();
    }
    return attributes;
}

}  // namespace

std::optional<EnemyData> EnemyData::GetEnemyData(const std::string& id) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT * FROM enemy WHERE id = ?", {id});
    if (!row) return std::nullopt;
    EnemyData enemy;
    enemy.id = id;
    try {
        enemy.monsterType = LiveObjectTypeExtension::FromString((*row)["type"].AsText());
        enemy.moveType = MoveTypeExtension::FromString((*row)["move_type"].AsText());
        enemy.attributes = ParseAttributes((*row)["attributes"].AsText());
        enemy.linkTemplate = (*row)["link_template"].AsText();
    } catch (const std::exception& e) {
        // ParseAttributes does not know which row it reads, so the id is added here for its errors
        // as well.
        platform::Log::Info("id: " + id);
        throw std::runtime_error(std::string(e.what()) + " (id: " + id + ")");
    }
    return enemy;
}

EnemyData EnemyData::GetEnemyDataOrThrow(const std::string& id) {
    auto enemy = GetEnemyData(id);
    if (!enemy) throw std::runtime_error(kNoEnemy + id);
    return std::move(*enemy);
}

}  // namespace Enemy
