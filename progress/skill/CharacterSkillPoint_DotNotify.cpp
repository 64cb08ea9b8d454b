/*
 * Asks CharacterSkillPointDI for the unspent count on each check, and names the skill-point
 * inventory event as its trigger.
 */
#include "progress/skill/CharacterSkillPoint_DotNotify.h"

#include "foundation/events/EventID.h"
#include "progress/skill/CharacterSkillPointDI.h"

bool CharacterSkillPoint_DotNotify::IsDotShown() const {
    return CharacterSkillPointDI::GetSkillPointChuaCong() > 0;
}

std::vector<EventKey> CharacterSkillPoint_DotNotify::Events() const {
    return {EventID::Inventory::OnSkillPointChanged};
}
