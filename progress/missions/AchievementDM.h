#pragma once
// The achievements, document "Achievement": per achievement, the index of its next milestone, in the
// order the achievements were first looked up.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct Achievement_E {
    std::string id;
    int mocHienTai = 0;

    Achievement_E() = default;
    explicit Achievement_E(std::string id_) : id(std::move(id_)) {}

    PROGRESS_JSON_FIELDS(Achievement_E, id, mocHienTai)
};

struct AchievementDM {
    std::vector<Achievement_E> listAchievement;

    PROGRESS_JSON_FIELDS(AchievementDM, listAchievement)
};
