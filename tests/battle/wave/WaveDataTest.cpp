// The wave data of a level: stages, turns and enemy entries from the game data, the difficulty, and
// the data faults that stop a level from being built.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/wave/AdventureBattleDI.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;

class WaveData : public BattleTest {};

// Chapter 0, level 0 of the packaged data: two stages of two turns of one entry each.
TEST_F(WaveData, BuildsTheStagesOfALevelWithTheirEnemies) {
    auto stages = AdventureBattleDI::GetListStage(0, 0, 0);
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[1].stage, 1);
    const StageData& stage = stages[0];
    ASSERT_EQ(stage.listTurnData().size(), 2u);
    // Amounts are added up over both turns: 2 in turn 0 and 2 in turn 1.
    EXPECT_EQ(stage.TotalEnemy(), 4);
    const TurnData& turn = stage.GetTurnData(0);
    EXPECT_EQ(turn.chapter, 0);
    EXPECT_EQ(turn.stage, 0);
    EXPECT_EQ(turn.turn, 0);
    // EnemyCount adds the amounts of the entries, while EnemyDataCount counts the entries
    // themselves, so one entry of two zombies gives 2 and 1.
    EXPECT_EQ(turn.EnemyCount(), 2);
    EXPECT_EQ(turn.EnemyDataCount(), 1);
    const Adventure::EnemyData& zombie = turn.GetEnemy(0);
    EXPECT_EQ(zombie.id, "zombie");
    EXPECT_EQ(zombie.amount, 2);
    EXPECT_FLOAT_EQ(zombie.level, 1);
    EXPECT_FLOAT_EQ(zombie.posX, 0.5f);
    // From here the values belong to the enemy's own row, joined to the entry by its id, so a
    // spawner needs no second lookup for them.
    EXPECT_EQ(zombie.monsterType, LiveObjectType::Monster);
    EXPECT_EQ(zombie.moveType, MoveType::Ground);
    EXPECT_FLOAT_EQ(zombie.attributes.at("hp"), 60);
    EXPECT_EQ(zombie.linkTemplate, "zombie");
    EXPECT_EQ(zombie.scale, 1.0f);
    EXPECT_TRUE(turn.HasEnemyType(LiveObjectType::Monster));
    EXPECT_FALSE(turn.HasEnemyType(LiveObjectType::Boss));

    // The result points into the stage's own list, so it is compared by address and is valid only
    // as long as the stages are.
    EXPECT_EQ(stage.GetNextTurn(turn), &stage.GetTurnData(1));
    EXPECT_EQ(stage.GetNextTurn(stage.GetTurnData(1)), nullptr);
    // A turn of another stage is not in this one.
    EXPECT_EQ(stage.GetTurnIndex(stages[1].GetTurnData(0)), -1);
    // Null also stands for "no turn left", so the log line checked next is what tells a foreign
    // turn from the last one. The foreign turn has number 0 as well, so a match on that number
    // alone would be wrong.
    EXPECT_EQ(stage.GetNextTurn(stages[1].GetTurnData(0)), nullptr);
    EXPECT_TRUE(logs_.Contains(StageData::kTurnNotInStage));
    // Stages are numbered 0 and 1 here. Asking for one past the end gives an empty result, not an
    // exception.
    EXPECT_FALSE(AdventureBattleDI::GetStageData(0, 0, 2));
}

// Difficulties 1 and 2 raise every level by 1.5 and 2; the counts stay.
TEST_F(WaveData, TheDifficultyMultipliesEveryLevelOnce) {
    // The entry's level is 2, so the results are 2 * 1, 2 * 1.5 and 2 * 2. The level is built anew
    // in each pass; factors that piled up between calls would give 6 instead of 4 at the last
    // difficulty.
    for (auto [doKho, level] : {std::pair{0, 2.0f}, std::pair{1, 3.0f}, std::pair{2, 4.0f}}) {
        auto stages = AdventureBattleDI::GetListStage(0, 5, doKho);
        const TurnData& turn = stages.at(0).GetTurnData(1);
        EXPECT_FLOAT_EQ(turn.GetEnemy(0).level, level) << "difficulty " << doKho;
        EXPECT_EQ(turn.EnemyCount(), 3);
    }
}

TEST_F(WaveData, AnEntryReadsItsScaleWhenItHasOne) {
    // These rows take the place of the packaged data. No multiplier row is among them, which
    // difficulty 0 does not need.
    UseGameData(
        "INSERT INTO enemy VALUES ('a', 'monster', 'Fly', '{\"hp\": 5}', 'a');"
        "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, "
        "'[{\"id\": \"a\", \"amount\": 0, \"level\": 1, \"posX\": 0.1, \"scale\": 1.5}]');");
    auto stages = AdventureBattleDI::GetListStage(0, 0, 0);
    const TurnData& turn = stages.at(0).GetTurnData(0);
    EXPECT_EQ(turn.GetEnemy(0).scale, 1.5f);
    EXPECT_EQ(turn.GetEnemy(0).moveType, MoveType::Fly);
    // An entry of no monsters counts 0 toward its turn.
    EXPECT_EQ(turn.EnemyCount(), 0);
}

// A case adds its rows to the common ones of the test body. The log text must be an empty string,
// not null, when no line is expected, because its first character is read.
struct Fault {
    const char* name;
    const char* rows;
    int doKho;
    const char* message;  // the failure's text
    const char* log;      // a line logged first, or empty
};

class WaveDataFault : public WaveData, public ::testing::WithParamInterface<Fault> {};

TEST_P(WaveDataFault, StopsTheBuildNamingWhatIsWrong) {
    const Fault& f = GetParam();
    // The common rows hold one valid enemy, "a", and a multiplier for difficulty 2 that is not a
    // number. Difficulty 1 has no row, so doKho alone chooses between the missing and the
    // unreadable multiplier.
    UseGameData(
        std::string("INSERT INTO enemy VALUES ('a', 'monster', 'ground', '{\"hp\": 5}', 'a');"
                    "INSERT INTO bang_ti_le VALUES ('adventure/multi enemy level/do kho 2', 'hai');") +
        f.rows);
    try {
        AdventureBattleDI::GetListStage(0, 0, f.doKho);
        ADD_FAILURE() << "the level was built";
    } catch (const std::exception& e) {
        // The whole text is compared, so rewording a message means changing the table below too.
        EXPECT_EQ(std::string(e.what()), f.message);
    }
    if (*f.log) {
        EXPECT_TRUE(logs_.Contains(f.log));
    }
}

// Joins string literals into a quoted SQL value holding a JSON list of one entry, so the id must
// itself be a literal. ENTRY("b") gives one monster "b" of level 1 at the middle.
#define ENTRY(id) "'[{\"id\": \"" id "\", \"amount\": 1, \"level\": 1, \"posX\": 0.5}]'"

// The number columns are chapter, level, stage and turn, so StageGap has stages 0 and 2 and must
// report stage 1. Type names are lowered before the lookup: "Swim" is reported as "swim" and
// "Dragon" as "dragon". For these two the enemy's id must also reach the log.
INSTANTIATE_TEST_SUITE_P(
    Faults, WaveDataFault,
    ::testing::Values(
        Fault{"UnknownMoveType",
              "INSERT INTO enemy VALUES ('b', 'monster', 'Swim', '{}', 'b');"
              "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, " ENTRY("b") ");",
              0, "Không có MoveType: swim (id: b)", "id: b"},
        Fault{"UnknownType",
              "INSERT INTO enemy VALUES ('b', 'Dragon', 'fly', '{}', 'b');"
              "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, " ENTRY("b") ");",
              0, "Không có LiveObjectType: dragon (id: b)", "id: b"},
        Fault{"UnknownEnemy", "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, " ENTRY("ghost") ");", 0,
              "Không có enemy: ghost", ""},
        Fault{"StageGap",
              "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, " ENTRY("a") "), (0, 0, 2, 0, " ENTRY(
                  "a") ");",
              0, "Không có dữ liệu của stage: chapter 0, level 0, stage 1", ""},
        Fault{"MissingMultiplier", "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, " ENTRY("a") ");",
              1, "bang_ti_le has no row 'adventure/multi enemy level/do kho 1'", ""},
        Fault{"UnreadableMultiplier",
              "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, " ENTRY("a") ");", 2,
              "bang_ti_le 'adventure/multi enemy level/do kho 2' is not a number: hai", ""},
        Fault{
            "EntryWithoutAmount",
            "INSERT INTO adventure_battle_data VALUES (0, 0, 0, 0, '[{\"id\": \"a\", \"level\": 1, \"posX\": "
            "0}]');",
            0, "the enemy entry has no \"amount\"", ""}),
    [](const auto& info) { return std::string(info.param.name); });

#undef ENTRY

}  // namespace
