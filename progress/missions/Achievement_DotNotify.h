#pragma once
// The red dot of the achievements button: shown while a milestone can be claimed.

#include "progress/common/DotNotify.h"

class Achievement_DotNotify : public DotNotify {
protected:
    bool IsDotShown() const override;
    std::vector<EventKey> Events() const override;
};
