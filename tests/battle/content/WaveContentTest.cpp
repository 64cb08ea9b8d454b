// The packaged wave data as the battle reads it: every level builds, with an enemy in every turn.
#include <gtest/gtest.h>

#include <string>

#include "battle/wave/AdventureBattleDI.h"
#include "storage/datasystem/GameData.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;

class WaveContent : public BattleTest {};

// Building a level reads every entry's enemy row and parses its type and move type; a level that
// builds has all of them. Each turn holds at least one monster.
TEST_F(WaveContent, EveryLevelBuildsWithAnEnemyInEveryTurn) {
    auto levels =
        DataSystem::GameData().GetData("SELECT chapter, level FROM adventure_level ORDER BY chapter, level");
    ASSERT_FALSE(levels.Empty());
    int turns = 0;
    for (const auto& row : levels) {
        const int chapter = static_cast<int>(row["chapter"].AsInt64());
        const int level = static_cast<int>(row["level"].AsInt64());
        const std::string where = "chapter " + std::to_string(chapter) + " level " + std::to_string(level);
        std::vector<StageData> stages;
        try {
            stages = AdventureBattleDI::GetListStage(chapter, level, 2);
        } catch (const std::exception& e) {
            ADD_FAILURE() << where << ": " << e.what();
            continue;
        }
        EXPECT_FALSE(stages.empty()) << where;
        for (const auto& stage : stages)
            for (const auto& turn : stage.listTurnData()) {
                ++turns;
                EXPECT_GT(turn.EnemyDataCount(), 0)
                    << where << " stage " << stage.stage << " turn " << turn.turn;
                EXPECT_GT(turn.EnemyCount(), 0) << where << " stage " << stage.stage << " turn " << turn.turn;
            }
    }
    EXPECT_GT(turns, 0);
}

}  // namespace
