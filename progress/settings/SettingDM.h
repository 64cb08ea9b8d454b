#pragma once
// The player's settings, document "Setting": three volumes of 0 to 1 and the chosen language code
// (empty until the player picks one).

#include <string>

#include "progress/common/ProgressJson.h"

struct SettingDM {
    float musicVolume = 1;
    float sfxVolume = 1;
    float uiVolume = 1;
    std::string language;

    PROGRESS_JSON_FIELDS(SettingDM, musicVolume, sfxVolume, uiVolume, language)
};
