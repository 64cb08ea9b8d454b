#pragma once
// The tutorial's progress, document "Tutorial": whether the scripted first battle was completed, and
// the last completed step of the guided menu steps ("" for none).

#include <string>

#include "progress/common/ProgressJson.h"

struct TutorialDM {
    bool completeTutorialScene = false;
    std::string completeToTutID;

    PROGRESS_JSON_FIELDS(TutorialDM, completeTutorialScene, completeToTutID)
};
