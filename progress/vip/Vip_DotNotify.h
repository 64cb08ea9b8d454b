#pragma once
// The red dot of the VIP button: shown while a VIP level gift can be claimed.

#include "progress/common/DotNotify.h"

class Vip_DotNotify : public DotNotify {
protected:
    bool IsDotShown() const override;
    std::vector<EventKey> Events() const override;
};
