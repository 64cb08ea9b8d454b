/*
 * Answers the dot with the achievement claim scan and names the action history change as its
 * event.
 */
#include "progress/missions/Achievement_DotNotify.h"

#include "foundation/events/EventID.h"
#include "progress/missions/AchievementDI.h"

bool Achievement_DotNotify::IsDotShown() const {
    return AchievementDI::IsHasGiftCanReceive();
}

std::vector<EventKey> Achievement_DotNotify::Events() const {
    return {EventID::UserData::OnUserActionHistoryChanged};
}
