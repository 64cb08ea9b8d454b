#pragma once
// The player's action counters, document "UserActionHistiory" (the spelling older saves use), and the
// snapshot of them that daily missions keep. Counters are held in double precision, so adding 1 still
// counts far beyond 16,777,216; the document stores them as plain JSON numbers.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct UserAction {
    std::string id;
    double value = 0;

    UserAction() = default;
    UserAction(std::string id_, double value_) : id(std::move(id_)), value(value_) {}

    PROGRESS_JSON_FIELDS(UserAction, id, value)
};

struct UserActionHistoryDM {
    // One entry per id, in the order the ids were first counted.
    std::vector<UserAction> actionHistory;

    // Adds to the counter, appending it with the value when it has no entry.
    void PlusValue(const std::string& actionID, double value);
    // 0 for an id without an entry.
    double GetValue(const std::string& actionID) const;
    // The sum of the entries whose id is in the list; each entry counts once, however often the list
    // names it.
    double GetSumValue(const std::vector<std::string>& listActionID) const;

    PROGRESS_JSON_FIELDS(UserActionHistoryDM, actionHistory)
};
