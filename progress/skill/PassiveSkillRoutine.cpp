/*
 * Keeps one routine and one logged flag per world, as a service of that world. Register writes to
 * the world it is given, while IsRegistered and UseSkill look in the current one, so a
 * registration is seen only while its world is current.
 */
#include "progress/skill/PassiveSkillRoutine.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace PassiveSkillRoutine {

namespace {

struct Registration {
    Routine routine;
    bool missingLogged = false;
};

Registration& Current() {
    return platform::World::Current().Service<Registration>();
}

}  // namespace

void Register(platform::World& world, Routine routine) {
    world.Service<Registration>().routine = std::move(routine);
}

bool IsRegistered() {
    return static_cast<bool>(Current().routine);
}

std::optional<AttributeDict> UseSkill(const std::string& skillID, int skillLevel,
                                      const AttributeDict& dictAttributeBase) {
    Registration& registration = Current();
    if (registration.routine) return registration.routine(skillID, skillLevel, dictAttributeBase);
    if (!registration.missingLogged) {
        // Register leaves this flag alone, so removing a routine later does not repeat the
        // warning.
        registration.missingLogged = true;
        platform::Log::Warning(
            "<color=red>No passive-skill routine is registered: unlocked skills add no attributes</color>");
    }
    return std::nullopt;
}

}  // namespace PassiveSkillRoutine
