/*
 * Keeps the counters as one stored document that is loaded afresh on each call, so no state is
 * held here between calls. An addition runs load, add, save, event, while the lookups load the
 * model and pass the question on to it.
 */
#include "progress/useraction/UserActionHistoryDI.h"

#include <algorithm>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "progress/common/ProgressStore.h"

UserActionHistoryDM UserActionHistoryDI::Load() {
    return ProgressStore::Load<UserActionHistoryDM>(kPath);
}

void UserActionHistoryDI::PlusValue(const std::string& actionID, double value) {
    UserActionHistoryDM data = Load();
    data.PlusValue(actionID, value);
    ProgressStore::Save(kPath, data);
    // Posted after the save, so a listener that loads the counters in response finds the new
    // value.
    EventDispatcher::Instance().PostEvent(EventID::UserData::OnUserActionHistoryChanged);
}

double UserActionHistoryDI::GetValue(const std::string& actionID) {
    return Load().GetValue(actionID);
}

double UserActionHistoryDI::GetSumValue(const std::vector<std::string>& listActionID) {
    return Load().GetSumValue(listActionID);
}

UserActionHistoryDM UserActionHistoryDI::Capture(const std::vector<std::string>& actionsID) {
    UserActionHistoryDM live = Load();
    UserActionHistoryDM snapshot;
    for (const std::string& id : actionsID) {
        // Checked against the snapshot being built: the ids a, b, a give two entries, a then b.
        bool present = std::any_of(snapshot.actionHistory.begin(), snapshot.actionHistory.end(),
                                   [&](const UserAction& a) { return a.id == id; });
        if (!present) snapshot.actionHistory.emplace_back(id, live.GetValue(id));
    }
    return snapshot;
}
