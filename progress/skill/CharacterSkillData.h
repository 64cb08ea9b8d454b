#pragma once
// An unlocked skill as saved in its row of the package "<character id>/Character Skill": the skill id
// and its level. Built without a row (id unset, level 0), it is a scripted skill of the tutorial.

#include <optional>
#include <string>

#include "progress/common/ProgressJson.h"
#include "progress/skill/CharacterSkillRow.h"
#include "progress/skill/SkillUseWay.h"
#include "storage/savegame/RowUR.h"

struct CharacterSkillData {
    std::string id;
    int level = 0;
    // The row the data was read from; never saved.
    std::optional<Kovalt::SaveGame::RowUR> rowUR;

    // The skill's icon sprite; none when the catalogue has no such skill.
    std::optional<std::string> GetIcon() const;
    SkillUseWay GetUseWay() const;
    // The game-data row of the skill at its level; a missing row fails.
    CharacterSkillLevelRow GetSkillLevelData() const;

    PROGRESS_JSON_FIELDS(CharacterSkillData, id, level)
};
