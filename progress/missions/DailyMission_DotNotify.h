#pragma once
// The red dot of the daily missions button: shown while a mission's points or a day milestone can be
// taken.

#include "progress/common/DotNotify.h"

class DailyMission_DotNotify : public DotNotify {
protected:
    bool IsDotShown() const override;
    std::vector<EventKey> Events() const override;
};
