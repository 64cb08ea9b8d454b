#pragma once
// The stat-granting skills: once unlocked, "skill_3" raises the experience bonus, "skill_5" the coin
// bonus, "skill_7" the hit points and "skill_9" both defences, by their level's parameters. Every
// other skill grants no stats here. The player's effective attributes reach this routine through the
// registration point of the progress, filled at start-up.

#include <optional>
#include <string>

#include "progress/common/ProgressJson.h"

namespace platform {
class World;
}

class UseSkillWhenUnlockHelper {
public:
    UseSkillWhenUnlockHelper() = delete;

    // A new map of the skill's bonuses at its level, relative to the base attributes (only read); none for
    // any other skill id (compared exactly). A missing level row, parameter or base stat fails.
    static std::optional<AttributeDict> UseSkill(const std::string& skillID, int skillLevel,
                                                 const AttributeDict& dictAttributeBase);
    // Makes UseSkill the world's passive-skill routine.
    static void Register(platform::World& world);
};
