#pragma once
// The lucky wheel, document "Lucky Wheel": the moment of the last free spin ("dd-MM-yyyy HH:mm:ss";
// the default lies far in the past, so the first free spin is ready) and the video spins used today.

#include <string>

#include "progress/common/ProgressJson.h"

struct LuckyWheelDM {
    std::string lastTimeSpinFree = "06-11-1997 07:15:00";
    int spinedByAdsToday = 0;

    PROGRESS_JSON_FIELDS(LuckyWheelDM, lastTimeSpinFree, spinedByAdsToday)
};
