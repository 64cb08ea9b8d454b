#pragma once
// A character's experience, document "<character id>/Character Level"; the level is derived from it.

#include "progress/common/ProgressJson.h"

struct CharacterLevelDM {
    int exp = 0;

    PROGRESS_JSON_FIELDS(CharacterLevelDM, exp)
};

// The level bar's view of an experience (never saved): the experience at which the level starts, the
// one at which the next level starts (equal to the first at the top level) and the level.
struct CharacterLevelInfo {
    int exp = 0;
    int expMin = 0;
    int expMax = 0;
    int characterLevel = 0;
};
