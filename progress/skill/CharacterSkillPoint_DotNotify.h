#pragma once
// The red dot of the skill button: shown while the selected character has unspent skill points.

#include "progress/common/DotNotify.h"

class CharacterSkillPoint_DotNotify : public DotNotify {
protected:
    bool IsDotShown() const override;
    std::vector<EventKey> Events() const override;
};
