/*
 * Answers questions about a saved skill from the game data by its id, and its level for the level
 * row, so the save needs neither icon nor use way.
 */
#include "progress/skill/CharacterSkillData.h"

#include "progress/skill/CharacterSkillDI.h"

std::optional<std::string> CharacterSkillData::GetIcon() const {
    return CharacterSkillDI::GetIconFromID(id);
}

SkillUseWay CharacterSkillData::GetUseWay() const {
    return CharacterSkillDI::GetUseWay(id);
}

CharacterSkillLevelRow CharacterSkillData::GetSkillLevelData() const {
    return CharacterSkillLevelRow::GetSkillLevelRow(id, level);
}
