#pragma once
// A character's skill points, document "<character id>/Character Skill Point": the unspent points and
// the points bought so far (which count towards the buy limit).

#include "progress/common/ProgressJson.h"

struct CharacterSkillPointDM {
    int diemSkillChuaCong = 0;
    int diemSkillDaMua = 0;

    PROGRESS_JSON_FIELDS(CharacterSkillPointDM, diemSkillChuaCong, diemSkillDaMua)
};
