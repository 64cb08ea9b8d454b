/*
 * Answers the dot with the daily mission gift check and names the action history change as its
 * event.
 */
#include "progress/missions/DailyMission_DotNotify.h"

#include "foundation/events/EventID.h"
#include "progress/missions/DailyMissionDI.h"

bool DailyMission_DotNotify::IsDotShown() const {
    return DailyMissionDI::IsHasGiftToReceive();
}

std::vector<EventKey> DailyMission_DotNotify::Events() const {
    return {EventID::UserData::OnUserActionHistoryChanged};
}
