#pragma once
// The wave data of the adventure levels, read from the game data: a level's stages, each of its
// turns, each turn of its enemy entries with the enemies' rows. Building a level applies the chosen
// difficulty's level multiplier once. A level whose stage numbers leave a gap, an unknown enemy and
// an enemy whose row does not parse stop the build with an error naming what is missing.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/wave/StageData.h"
#include "storage/db/QueryTable.h"

class AdventureBattleDI {
public:
    static constexpr const char* kStageMissing = "Không có dữ liệu của stage: ";

    AdventureBattleDI() = delete;

    // The level's stages 0 to n - 1 with the difficulty (doKho) applied; 0 is the normal difficulty.
    static std::vector<StageData> GetListStage(int chapter, int level, int doKho);
    // None when the table has no row for that stage.
    static std::optional<StageData> GetStageData(int chapter, int level, int stage);

    static StageData CreateStageData(const Kovalt::QueryTable& rows, int chapter, int level, int stage);
    static TurnData CreateTurnData(const Kovalt::QueryRow& row, int chapter, int level, int stage);
    static Adventure::EnemyData CreateEnemyData(const nlohmann::json& data);

    // Every entry's level times the difficulty's multiplier (the bang_ti_le row
    // "adventure/multi enemy level/do kho {doKho}"); difficulty 0 changes nothing. A missing or
    // unreadable multiplier throws.
    static void ProcessDoKho(std::vector<StageData>& listStage, int doKho);
    static float GetMultiEnemyLevel(int doKho);
};
