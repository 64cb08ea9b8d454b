#pragma once
// A character's skill slots, document "<character id>/Character Skill Equip": the basic attack's own
// place and up to four slotted skills, each a (skill id, slot index 0-3) pair in the order added.

#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/common/ProgressJson.h"

struct CharacterSkillEquipDM {
    std::string basicAttack;
    std::vector<StringIntPair> listEquipped;

    PROGRESS_JSON_FIELDS(CharacterSkillEquipDM, basicAttack, listEquipped)
};
