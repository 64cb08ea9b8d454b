#pragma once
// The battle's routine that turns an unlocked stat-granting skill into attribute bonuses. The battle sits
// above the player's progress, so it registers its routine here at start-up (once per world); the
// effective attributes then offer it every unlocked skill of the character.

#include <functional>
#include <optional>
#include <string>

#include "progress/common/ProgressJson.h"

namespace platform {
class World;
}

namespace PassiveSkillRoutine {

// The bonuses of one unlocked skill at its level, relative to the base attributes (which it only
// reads); none for a skill that grants no stats.
using Routine = std::function<std::optional<AttributeDict>(const std::string& skillID, int skillLevel,
                                                           const AttributeDict& dictAttributeBase)>;

// Replaces the world's routine; an empty one removes it.
void Register(platform::World& world, Routine routine);
bool IsRegistered();
// The registered routine's answer, whose failures reach the caller. With none registered every skill
// grants nothing, and the first such call of the world logs it.
std::optional<AttributeDict> UseSkill(const std::string& skillID, int skillLevel,
                                      const AttributeDict& dictAttributeBase);

}  // namespace PassiveSkillRoutine
