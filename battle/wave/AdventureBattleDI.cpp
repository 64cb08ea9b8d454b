/*
 * Loads the stages of an adventure level from the game data and turns them into typed data.
 * GetListStage asks GetStageData for each stage; every row becomes a turn, and every element of
 * its JSON array an enemy entry completed from the enemy table. Once all stages are read,
 * ProcessDoKho scales the enemy levels by the difficulty. Faulty data throws with its place or
 * content in the message, so a level is not returned with parts left out.
 */
#include "battle/wave/AdventureBattleDI.h"

#include <stdexcept>
#include <string>

#include "foundation/utility/StringFormat.h"
#include "storage/datasystem/GameData.h"

namespace {

std::string Where(int chapter, int level, int stage) {
    return "chapter " + std::to_string(chapter) + ", level " + std::to_string(level) + ", stage " +
           std::to_string(stage);
}

// Checks for the key first, so a missing one is reported by name; a value of the wrong type throws
// the JSON library's own exception.
template <class T>
T Read(const nlohmann::json& data, const char* key) {
    if (!data.contains(key)) throw std::runtime_error(std::string("the enemy entry has no \"") + key + "\"");
    return data.at(key).get<T>();
}

}  // namespace

std::vector<StageData> AdventureBattleDI::GetListStage(int chapter, int level, int doKho) {
    // The count doubles as the range of stage numbers, so they must run from 0 without gaps:
    // stages 0, 1 and 3 count as three, and the loop throws at 2. A level without rows gives an
    // empty list.
    const int64_t count = DataSystem::GameData().GetObject<int64_t>(
        "SELECT count(DISTINCT(stage)) FROM adventure_battle_data WHERE chapter = ? AND level = ?",
        {chapter, level});
    std::vector<StageData> list;
    for (int stage = 0; stage < count; ++stage) {
        auto data = GetStageData(chapter, level, stage);
        if (!data) throw std::runtime_error(kStageMissing + Where(chapter, level, stage));
        list.push_back(std::move(*data));
    }
    ProcessDoKho(list, doKho);
    return list;
}

std::optional<StageData> AdventureBattleDI::GetStageData(int chapter, int level, int stage) {
    auto rows = DataSystem::GameData().GetData(
        "SELECT * FROM adventure_battle_data WHERE chapter = ? AND level = ? AND stage = ?",
        {chapter, level, stage});
    if (rows.Empty()) return std::nullopt;
    return CreateStageData(rows, chapter, level, stage);
}

StageData AdventureBattleDI::CreateStageData(const Kovalt::QueryTable& rows, int chapter, int level,
                                             int stage) {
    StageData data;
    data.level = level;
    data.stage = stage;
    std::vector<TurnData> turns;
    for (const auto& row : rows) turns.push_back(CreateTurnData(row, chapter, level, stage));
    data.SetListTurnData(std::move(turns));
    return data;
}

TurnData AdventureBattleDI::CreateTurnData(const Kovalt::QueryRow& row, int chapter, int level, int stage) {
    TurnData turn;
    turn.chapter = chapter;
    turn.level = level;
    turn.stage = stage;
    turn.turn = static_cast<int>(row["turn"].AsInt64());
    const std::string& text = row["data_json"].AsText();
    // With exceptions turned off, unreadable text gives a discarded value, which is not an array
    // either, so the check below covers both cases.
    nlohmann::json array = nlohmann::json::parse(text, nullptr, false);
    if (!array.is_array())
        throw std::runtime_error("adventure_battle_data of " + Where(chapter, level, stage) + " turn " +
                                 std::to_string(turn.turn) + " is not a JSON array");
    std::vector<Adventure::EnemyData> entries;
    for (const auto& element : array) entries.push_back(CreateEnemyData(element));
    turn.SetListEnemy(std::move(entries));
    return turn;
}

Adventure::EnemyData AdventureBattleDI::CreateEnemyData(const nlohmann::json& data) {
    if (!data.is_object()) throw std::runtime_error("an enemy entry is not a JSON object: " + data.dump());
    Adventure::EnemyData entry;
    // Only the library's exceptions are caught and reworded with the entry's text; the missing-key
    // error from Read is a runtime_error and passes through as it is.
    try {
        entry.id = Read<std::string>(data, "id");
        entry.amount = Read<int>(data, "amount");
        entry.level = Read<float>(data, "level");
        entry.posX = Read<float>(data, "posX");
        // Scale is the one optional key. Left unset, the monster spawner uses its default spawn
        // options.
        if (data.contains("scale")) entry.scale = data.at("scale").get<float>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("an enemy entry does not read (" + std::string(e.what()) +
                                 "): " + data.dump());
    }
    // This local copy of the enemy's row lets the attributes and template name be moved out below.
    // An unknown id fails here, while the level loads, and not at the spawn.
    Enemy::EnemyData enemy = Enemy::EnemyData::GetEnemyDataOrThrow(entry.id);
    entry.monsterType = enemy.monsterType;
    entry.moveType = enemy.moveType;
    entry.attributes = std::move(enemy.attributes);
    entry.linkTemplate = std::move(enemy.linkTemplate);
    return entry;
}

// The factor is stored as text under an id ending in the difficulty, such as "do kho 2" for 2. A
// missing row or text that is not a number throws.
float AdventureBattleDI::GetMultiEnemyLevel(int doKho) {
    const std::string id = "adventure/multi enemy level/do kho " + std::to_string(doKho);
    auto text =
        DataSystem::GameData().GetObject<std::string>("SELECT data_json FROM bang_ti_le WHERE id = ?", {id});
    if (!text) throw std::runtime_error("bang_ti_le has no row '" + id + "'");
    float multi = 0;
    if (!DataSystem::Globalization::StringFormat::TryFloatFromString(*text, multi))
        throw std::runtime_error("bang_ti_le '" + id + "' is not a number: " + *text);
    return multi;
}

void AdventureBattleDI::ProcessDoKho(std::vector<StageData>& listStage, int doKho) {
    // Difficulty 0 keeps the levels as stored and needs no factor row in the table.
    if (doKho == 0) return;
    const float multi = GetMultiEnemyLevel(doKho);
    for (auto& stage : listStage) stage.MultiEnemyLevel(multi);
}
