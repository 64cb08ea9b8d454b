#pragma once
// Today's time in the game, document "Time Online": the seconds saved so far on the recorded day
// ("dd-MM-yyyy") and the minute marks whose gift was claimed that day, in claim order.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct TimeOnlineDM {
    int timeOnlineInDay = 0;
    std::string dayOfRecord = "06-11-1997";
    std::vector<int> mocQuaDaNhan;

    PROGRESS_JSON_FIELDS(TimeOnlineDM, timeOnlineInDay, dayOfRecord, mocQuaDaNhan)
};
