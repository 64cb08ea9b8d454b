/*
 * Searches the list of counters from the front. PlusValue appends only when no entry matches,
 * which keeps ids unique as long as the loaded list had no repeats.
 */
#include "progress/useraction/UserActionHistoryDM.h"

#include <algorithm>

void UserActionHistoryDM::PlusValue(const std::string& actionID, double value) {
    for (UserAction& action : actionHistory) {
        if (action.id != actionID) continue;
        action.value += value;
        return;
    }
    actionHistory.emplace_back(actionID, value);
}

double UserActionHistoryDM::GetValue(const std::string& actionID) const {
    for (const UserAction& action : actionHistory)
        if (action.id == actionID) return action.value;
    return 0;
}

double UserActionHistoryDM::GetSumValue(const std::vector<std::string>& listActionID) const {
    double sum = 0;
    // Goes over the entries, not the requested ids: with a = 2 and b = 3, the list a, a, b gives
    // 5, not 7.
    for (const UserAction& action : actionHistory)
        if (std::find(listActionID.begin(), listActionID.end(), action.id) != listActionID.end())
            sum += action.value;
    return sum;
}
