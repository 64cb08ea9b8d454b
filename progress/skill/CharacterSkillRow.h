#pragma once
// Read-only views of the skill catalogue (`character_skill`) and of its levels (`character_skill_level`).

#include <string>

#include "progress/common/ProgressJson.h"
#include "storage/db/QueryTable.h"

struct CharacterSkillRow {
    std::string id;
    std::string characterID;
    std::string keyName;
    int levelNhanVatYeuCau = 0;
    int rank = 0;
    std::string useWay;  // as stored
    std::string keyMoTa;
    std::string linkIcon;

    // The stored use way is exactly "basic attack" (letter case counts).
    bool IsBasicAttack() const { return useWay == "basic attack"; }

    // The catalogue row of a skill; a skill id without a row fails.
    static CharacterSkillRow GetCharacterSkillRow(const std::string& skillID);
    // A row of "SELECT * FROM character_skill".
    static CharacterSkillRow FromRow(const Kovalt::QueryRow& row);
};

struct CharacterSkillLevelRow {
    std::string id;
    int level = 0;
    int levelNhanVatYeuCau = 0;
    int diemKyNangCanDeNangCap = 0;
    std::string parametersJson;

    // The level's numeric parameters ("cooldown", "damage", ...) in the order of the data.
    AttributeDict GetParameters() const;

    // The row of a skill at a level; a missing row fails.
    static CharacterSkillLevelRow GetSkillLevelRow(const std::string& skillID, int level);
};
