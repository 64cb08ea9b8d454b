#pragma once
// The energy, document "Energy": the current amount and the moment from which the running recovery
// period is counted ("dd-MM-yyyy HH:mm:ss"; the default lies far in the past, so a first start finds
// energy long due).

#include <string>

#include "progress/common/ProgressJson.h"

struct EnergyDM {
    int energy = 20;
    std::string lastTimeRecovery = "06-11-1997 07:15:00";

    PROGRESS_JSON_FIELDS(EnergyDM, energy, lastTimeRecovery)
};
