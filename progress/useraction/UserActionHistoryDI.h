#pragma once
// The player's cumulative action counters: callers only add; every addition is saved at once and
// announced with `OnUserActionHistoryChanged`.

#include <string>
#include <vector>

#include "progress/useraction/UserActionHistoryDM.h"

class UserActionHistoryDI {
public:
    UserActionHistoryDI() = delete;

    static constexpr const char* kPath = "UserActionHistiory";

    static UserActionHistoryDM Load();
    static void PlusValue(const std::string& actionID, double value);
    static double GetValue(const std::string& actionID);
    static double GetSumValue(const std::vector<std::string>& listActionID);
    // A snapshot (not saved): one entry per distinct id of the list with the counter's current value,
    // 0 for an id never counted.
    static UserActionHistoryDM Capture(const std::vector<std::string>& actionsID);
};
